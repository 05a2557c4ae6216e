#include "printer/marker_session.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/link_pace.h"
#include "platform/messages.h"
#include "print/session/print_session.h"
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

// The session's events for the printer: the job's own go to the dialog, the link's state is
// passed on to the printer when it changes; the port is waited for while it is busy or away.
class SessionEvents : public JobDialogListener {
 public:
  SessionEvents(JobDialog& dialog, MarkerWatcher& watcher)
      : JobDialogListener(dialog, nullptr), watcher_(watcher) {}

  void OnEvent(const SessionEvent& event) override {
    if (const auto* e = std::get_if<LinkIconChanged>(&event)) {
      icon_ = e->icon;
      Report();
    } else if (const auto* e = std::get_if<PortHintChanged>(&event)) {
      hint_ = e->hint;
      Report();
    } else if (std::holds_alternative<PortReady>(event)) {
      watcher_.PortOpened();
    } else {
      JobDialogListener::OnEvent(event);
    }
  }

  // The port is the job's alone; while another job holds it, or the marker is away, the job
  // waits for it (until it is cancelled) as a print queue does, and says why once each time it
  // changes.
  bool WaitAgain(const PortError& e) {
    if (RefusesForGood(e.Errno())) return false;
    const std::string why = PortErrorReason(e);
    if (why != waitingFor_) watcher_.PortWaiting(why);
    waitingFor_ = why;
    return true;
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
  LinkIcon icon_ = LinkIcon::Idle;
  PortHint hint_ = PortHint::None;
  MarkerHint reportedHint_ = MarkerHint::None;
  bool reportedStall_ = false;
  std::string waitingFor_;
};

// While the job runs (and waits for its port), a cancel of the job asks the session to stop
// after the label under way; the link itself ends the job at once when the printer takes
// nothing meanwhile.
class CancelWatch {
 public:
  CancelWatch(MarkerWatcher& watcher, PrintSession& session)
      : thread_([this, &watcher, &session] {
          std::unique_lock<std::mutex> lock(mutex_);
          while (!done_) {
            cv_.wait_for(lock, kCancelPoll);
            if (done_) break;
            if (!session.Link().StopRequested() && watcher.CancelRequested()) session.Cancel();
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
  const bool graphic = settings.printMode == PrintMode::Graphic;
  return Run(!graphic, [&](PrintSession& session) {
    session.SetPrintJob(pages, settings, {screenDpi, screenDpi},
                        graphic ? QtCanvasMaker() : CanvasMaker());
  });
}

MarkerResult MarkerSession::SendCommands(bool textMode,
                                         const std::function<Sent(CommandSink&)>& send) {
  return Run(textMode, [&](PrintSession& session) {
    session.SetCommands([&send](JobLink& link) { return send(link); }, {});
  });
}

MarkerResult MarkerSession::Run(bool textMode, const std::function<void(PrintSession&)>& job) {
  SessionSetup setup;
  setup.config.portName = "kelvora";
  setup.config.devicePath = port_.device;
  setup.config.sleepTime = ClampSleepTime(port_.sleepTime);
  setup.config.handshake = port_.handshake;
  setup.config.textMode = textMode;
  // The same order as the program's own job start: let the port settle, run, close.
  setup.start.settle = setup.config.timings.openSettle;

  MarkerResult result;
  if (watcher_.CancelRequested()) {
    result.end = MarkerEnd::Cancelled;
    return result;
  }
  SessionEvents events(dialog_, watcher_);
  PrintSession session(setup, events);
  session.SetPortWait([&events](const PortError& e) { return events.WaitAgain(e); }, kRetryPause);
  job(session);
  StartedJob started;
  {
    CancelWatch watch(watcher_, session);
    started = session.Run();
  }
  PrinterLink& link = *session.Port();
  if (!started.portOpened) {
    result.detail = started.portDetail;
    result.end = link.StopRequested() || watcher_.CancelRequested() ? MarkerEnd::Cancelled
                                                                    : MarkerEnd::Refused;
    return result;
  }
  result.bytes = link.Tally().totalBytes;
  result.partial = link.LeftPartial();
  if (link.Failed()) {
    result.end = MarkerEnd::Failed;
    result.detail = Text(Msg::WriteError);
  } else if (link.StopRequested()) {
    result.end = MarkerEnd::Cancelled;
  } else {
    result.end = started.result == Sent::Written ? MarkerEnd::Done : MarkerEnd::Failed;
  }
  return result;
}

}  // namespace kelvora
