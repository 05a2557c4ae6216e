#include "print/link/printer_link.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/messages.h"
#include "platform/profile_keys.h"
#include "platform/text_util.h"
#include "print/link/cups_queue.h"
#include "platform/messages.h"
#include "print/link/socket_port.h"

namespace kelvora {

LinkConfig ReadLinkConfig(const IniProfile& profile) {
  LinkConfig c;
  c.portName = ReadPortName(profile);
  c.devicePath = ReadPortDevice(profile, c.portName);
  c.sleepTime = ReadSleepTime(profile);
  c.handshake = ReadHandshake(profile);
  c.queue = QueueNameOf(ReadPrinterName(profile));
  return c;
}

int64_t SteadySeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

PrinterLink::PrinterLink(LinkConfig config, Prompt& prompt, LinkHost& host, SecondsClock clock)
    : config_(std::move(config)),
      prompt_(prompt),
      host_(host),
      clock_(clock ? std::move(clock) : SecondsClock(SteadySeconds)),
      timeSent_(clock_()) {
  host_.AttachLink(this);
}

PrinterLink::~PrinterLink() {
  if (portFd_.Valid()) ClosePrinterPort();
  host_.AttachLink(nullptr);
}

void PrinterLink::OpenPrinterPort() {
  if (portFd_.Valid()) {
    prompt_.Warn(Text(Msg::PortAlreadyOpen));
    return;
  }
  // Locals until the end: a failure on the way releases what was made.
  PortKind kind = PortKind::Socket;
  UniqueFd port = IsSocketUri(config_.devicePath)
                      ? ConnectSocketPort(config_.devicePath, config_.timings.connectTimeout)
                      : OpenPortDevice(config_.devicePath, &kind);
  // Released by hand on the way out: a terminal must leave its exclusive mode.
  struct PortGuard {
    UniqueFd& fd;
    PortKind kind;
    ~PortGuard() { ClosePortDevice(fd, kind); }
  } guard{port, kind};
  PurgePort(port.Get());
  StopEvent stop;
  if (!stop.Create()) {
    throw PortError(Text(Msg::NoStopEvent), std::string("eventfd: ") + std::strerror(errno));
  }
  std::unique_ptr<TWriteThread> thread =
      TWriteThread::Create(port.Get(), kind, stop.Fd(), &host_, config_.timings.pacing);
  if (!thread) throw PortError(Text(Msg::NoThreadObject), "no memory for the writer thread");
  ReadPortHint(port.Get(), kind);  // clears the error state
  std::this_thread::sleep_for(config_.timings.openSettle);
  try {
    thread->Start();
  } catch (const std::system_error& e) {
    throw PortError(Text(Msg::ThreadStartFailed), e.what());
  }
  portFd_ = std::move(port);
  kind_ = kind;
  stopEvent_ = std::move(stop);
  thread_ = std::move(thread);
  tally_ = {};
  portOpen_ = true;
  host_.SetWatchdogRunning(true);
}

bool PrinterLink::ClosePrinterPort() {
  portOpen_ = false;
  host_.SetWatchdogRunning(false);
  if (portFd_.Valid()) {
    if (!cancel_ && thread_) DrainPort();
    StopWriterThread();
    if (abandoned_) {
      // The thread that would not end may still touch them: never let the numbers be reused.
      [[maybe_unused]] int stop = stopEvent_.Release();
      [[maybe_unused]] int port = portFd_.Release();
    }
    stopEvent_.Close();
    ClosePortDevice(portFd_, kind_);
  }
  return true;
}

void PrinterLink::StopWriterThread() {
  if (thread_) {
    thread_->RaiseStop();
    std::this_thread::sleep_for(config_.timings.stopGrace);
  }
  if (thread_) {
    stopEvent_.Signal();
    bool ended = thread_->WaitForEnd(config_.timings.stopTimeout);
    tally_ = thread_->Tally();
    if (ended) {
      thread_.reset();
    } else {
      abandoned_ = true;
      TWriteThread::Abandon(std::move(thread_));
    }
  }
}

void PrinterLink::DrainPort() {
  // A print server learns that the job has ended, and nothing it has not taken is lost.
  if (kind_ == PortKind::Socket) {
    FinishSocketJob(portFd_.Get(), config_.timings.drainTimeout);
    return;
  }
  // A USB printer takes a write into its queue at once; closing would throw the queue away.
  if (kind_ != PortKind::UsbPrinter) return;
  pollfd p{portFd_.Get(), POLLOUT, 0};
  ::poll(&p, 1, static_cast<int>(config_.timings.drainTimeout.count()));
}

WriteTally PrinterLink::Tally() const { return thread_ ? thread_->Tally() : tally_; }

std::string CommandTallyText(const WriteTally& tally) {
  return Format(Msg::CommandTally, tally.lastBufferWritten, tally.lastBufferSize);
}

// The job's side of each buffer: hand-over, the paced wait, the thread's notices, the watchdog.
std::chrono::milliseconds PrinterLink::Pause() const {
  return config_.textMode ? config_.timings.textModePause
                          : std::chrono::milliseconds(config_.sleepTime);
}

void PrinterLink::SleepUnlessCancelled(std::chrono::milliseconds pause) const {
  // In short steps, so that a cancel ends the pause early.
  const auto end = std::chrono::steady_clock::now() + pause;
  for (;;) {
    if (cancel_) return;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
  }
}

int PrinterLink::SendBuffer(std::string_view framed) {
  if (cancel_ || !thread_) return 1;
  busy_ = true;
  timeSent_ = clock_();
  switch (thread_->PostBuffer(framed)) {
    case TWriteThread::PostResult::Posted:
      break;
    case TWriteThread::PostResult::NoMemory:
      prompt_.Warn(Text(Msg::NoBufferMemory));
      busy_ = false;
      return 1;
    case TWriteThread::PostResult::Refused:
      busy_ = false;
      return 1;
  }
  return WaitForWrite() ? 1 : 0;
}

bool PrinterLink::WaitForWrite() {
  if (cancel_) return true;
  while (busy_ && !cancel_) {
    // Every notice that is there (waiting for one when none is), then the pause.
    host_.PumpOneEvent();
    // A printer that hand-shakes paces itself: the writer's report ends the wait.
    if (config_.handshake) continue;
    // The pause also follows the last event: it is what paces the stream.
    SleepUnlessCancelled(Pause());
  }
  return cancel_;
}

void PrinterLink::OnWriteProgress(const WriteProgress& progress) {
  if (!progress.done) {
    host_.ShowLinkStatus(Text(Msg::StatusWriteStarted));
    return;
  }
  busy_ = false;
  host_.ShowLinkIcon(LinkIcon::Idle);
  host_.ShowLinkStatus(CompletionText(NextCompletionTurn()));
  if (lastHint_ != PortHint::None) {
    lastHint_ = PortHint::None;
    host_.ShowPortHint(lastHint_);
  }
}

void PrinterLink::OnWriteError() {
  cancel_ = true;
  failed_ = true;
  host_.ShowLinkIcon(LinkIcon::Error);
  prompt_.Warn(Text(Msg::WriteError));
}

void PrinterLink::OnWatchdogTick() {
  if (!busy_) return;
  const WatchdogState state = WatchdogFor(clock_() - timeSent_);
  PortHint hint = PortHint::None;
  if (state.clearErrorState && portOpen_) {
    hint = ReadPortHint(portFd_.Get(), kind_);
    if (hint != lastHint_) host_.ShowPortHint(hint);
    lastHint_ = hint;
  }
  host_.ShowLinkIcon(state.icon);
  host_.ShowLinkStatus(WatchdogStatusText(state, hint));
}

}  // namespace kelvora
