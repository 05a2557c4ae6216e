#include "printer/marker_session.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/messages.h"
#include "print/job/print_job.h"
#include "print/link/headless_link_host.h"
#include "print/link/printer_link.h"
#include "qtplatform/qt_raster_canvas.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;

// Between two tries to open a port that is busy or away.
constexpr auto kRetryPause = 5s;
// How often a cancel of the job is looked for.
constexpr auto kCancelPoll = 50ms;

// A port that may not be used, or that is no printer, does not get better by waiting.
bool RefusesForGood(int err) { return err == EACCES || err == EPERM || err == 0; }

MarkerHint HintOf(PortHint hint) {
  switch (hint) {
    case PortHint::PaperOut:
      return MarkerHint::PaperOut;
    case PortHint::OffLine:
      return MarkerHint::OffLine;
    case PortHint::None:
      break;
  }
  return MarkerHint::None;
}

// The link's host: the writer thread's notices and the watchdog on the job's thread, the link's
// state passed on to the printer.
class SessionHost : public HeadlessLinkHost {
 public:
  explicit SessionHost(MarkerWatcher& watcher) : watcher_(watcher) {}

  void ShowLinkIcon(LinkIcon icon) override {
    HeadlessLinkHost::ShowLinkIcon(icon);
    icon_ = icon;
    Report();
  }
  void ShowPortHint(PortHint hint) override {
    hint_ = hint;
    Report();
  }

 private:
  void Report() {
    const MarkerHint hint = HintOf(hint_);
    const bool stalled = icon_ == LinkIcon::Error;
    if (hint == reportedHint_ && stalled == reportedStall_) return;
    reportedHint_ = hint;
    reportedStall_ = stalled;
    watcher_.LinkState(hint, stalled);
  }

  MarkerWatcher& watcher_;
  std::atomic<LinkIcon> icon_{LinkIcon::Idle};
  PortHint hint_ = PortHint::None;
  MarkerHint reportedHint_ = MarkerHint::None;
  bool reportedStall_ = false;
};

// While the job runs, a cancel of the job asks the link to stop after the label under way; the
// link itself ends the job at once when the printer takes nothing meanwhile.
class CancelWatch {
 public:
  CancelWatch(MarkerWatcher& watcher, PrinterLink& link, SessionHost& host)
      : thread_([this, &watcher, &link, &host] {
          std::unique_lock<std::mutex> lock(mutex_);
          while (!done_) {
            cv_.wait_for(lock, kCancelPoll);
            if (done_) break;
            if (!link.StopRequested() && watcher.CancelRequested()) {
              link.Cancel();
              host.Wake();
            }
          }
        }) {}
  ~CancelWatch() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  CancelWatch(const CancelWatch&) = delete;
  CancelWatch& operator=(const CancelWatch&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

MarkerSession::MarkerSession(MarkerPort port, JobDialog& dialog, MarkerWatcher& watcher)
    : port_(std::move(port)), dialog_(dialog), watcher_(watcher) {}

MarkerResult MarkerSession::PrintPages(const PageStore& pages, const PrintSettings& settings,
                                       int screenDpi) {
  const bool graphic = settings.m_nPrintMode == PRINTMODE_GRAPHIC;
  return SendCommands(!graphic, [&](CommandSink& sink) {
    PrintJob job(pages, settings, sink, dialog_);
    if (graphic) {
      job.SetScreenDpi({screenDpi, screenDpi});
      job.SetCanvasMaker(QtCanvasMaker());
    }
    return job.Run();
  });
}

MarkerResult MarkerSession::SendCommands(bool textMode,
                                         const std::function<int(CommandSink&)>& send) {
  LinkConfig config;
  config.portName = "kelvora";
  config.devicePath = port_.device;
  config.sleepTime = std::clamp(port_.sleepTime, 50, 300);
  config.handshake = port_.handshake;
  config.textMode = textMode;

  MarkerResult result;
  SessionHost host(watcher_);
  PrinterLink link(config, dialog_, host);
  // The port is the job's alone; while another job holds it, or the marker is away, the job waits
  // for it (until it is cancelled) as a print queue does, and says why once each time it changes.
  std::string waitingFor;
  for (;;) {
    if (watcher_.CancelRequested()) {
      result.end = MarkerEnd::Cancelled;
      return result;
    }
    try {
      link.OpenPrinterPort();
      break;
    } catch (const PortError& e) {
      result.detail = PortErrorReason(e);
      if (RefusesForGood(e.Errno())) {
        result.end = MarkerEnd::Refused;
        return result;
      }
      if (result.detail != waitingFor) watcher_.PortWaiting(result.detail);
      waitingFor = result.detail;
      const auto until = std::chrono::steady_clock::now() + kRetryPause;
      while (std::chrono::steady_clock::now() < until && !watcher_.CancelRequested()) {
        std::this_thread::sleep_for(kCancelPoll);
      }
    }
  }
  watcher_.PortOpened();
  result.detail.clear();

  int status = 1;
  {
    CancelWatch watch(watcher_, link, host);
    // The same order as the program's own job start: let the port settle, run, close.
    std::this_thread::sleep_for(config.timings.openSettle);
    if (link.PortOpen()) status = send(link);
  }
  link.ClosePrinterPort();
  result.bytes = link.Tally().totalBytes;
  result.partial = link.LeftPartial();
  if (link.Failed()) {
    result.end = MarkerEnd::Failed;
    result.detail = Text(Msg::WriteError);
  } else if (link.StopRequested()) {
    result.end = MarkerEnd::Cancelled;
  } else {
    result.end = status == 0 ? MarkerEnd::Done : MarkerEnd::Failed;
  }
  return result;
}

}  // namespace kelvora
