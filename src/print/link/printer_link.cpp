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
#include "print/link/socket_port.h"

namespace kelvora {
namespace {

using Clock = std::chrono::steady_clock;

// What is kept for sending again after the printer came back: the units the printer may not have
// taken (a print server's send buffer holds 16 KiB) and the one under way; far less than this.
constexpr size_t kResendLimit = 4 << 20;

}  // namespace

LinkConfig ReadLinkConfig(const IniProfile& profile) {
  LinkConfig c;
  c.portName = ReadPortName(profile);
  c.devicePath = ReadPortDevice(profile, c.portName);
  c.sleepTime = ReadSleepTime(profile);
  c.handshake = ReadHandshake(profile);
  c.queue = QueueNameOf(ReadPrinterName(profile));
  c.server = Trim(profile.GetString(PROFILE_PRINTER, KEY_CUPS_SERVER, ""));
  return c;
}

std::string LinkDestinationText(const LinkConfig& c) {
  if (!c.queue.empty()) {
    return Format(Msg::DestinationQueue, c.queue.c_str(),
                  CupsServerText(CupsServerOf(c.server)).c_str());
  }
  return Format(Msg::DestinationPort, c.portName.c_str(), c.devicePath.c_str());
}

int64_t SteadySeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(Clock::now().time_since_epoch()).count();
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

std::chrono::milliseconds PrinterLink::SettleAfterOpen() const {
  return config_.handshake ? std::chrono::milliseconds(0) : config_.timings.openSettle;
}

void PrinterLink::OpenPrinterPort() {
  if (portFd_.Valid()) {
    prompt_.Warn(Text(Msg::PortAlreadyOpen));
    return;
  }
  OpenWaiting(false);
}

bool PrinterLink::OpenWaiting(bool waited) {
  for (;;) {
    try {
      OpenOnce();
      if (waited) host_.ShowPortReady();
      return true;
    } catch (const PortError& e) {
      if (!config_.waitForPort || !e.WorthWaiting()) throw;
      host_.ShowPortWait(e);
      waited = true;
      if (!WaitBeforeRetry()) return false;
    }
  }
}

void PrinterLink::OpenOnce() {
  // Locals until the end: a failure on the way releases what was made.
  PortKind kind = PortKind::Socket;
  UniqueFd port = IsSocketUri(config_.devicePath)
                      ? ConnectSocketPort(config_.devicePath, config_.timings.connectTimeout)
                      : OpenPortDevice(config_.devicePath, &kind);
  SetPortRaw(port.Get());
  StopEvent stop;
  if (!stop.Create()) {
    throw PortError(Text(Msg::NoStopEvent), std::string("eventfd: ") + std::strerror(errno));
  }
  std::unique_ptr<PortWriter> thread =
      PortWriter::Create(port.Get(), kind, stop.Fd(), &host_, config_.timings.pacing);
  if (!thread) throw PortError(Text(Msg::NoThreadObject), "no memory for the writer thread");
  ReadPortHint(port.Get(), kind);  // clears the error state
  std::this_thread::sleep_for(SettleAfterOpen());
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
    // What was sent reaches the printer, also after a stop at a unit's end.
    if (thread_ && !stopped_ && !failed_ && !lost_) DrainPort();
    // A job that gave up on a stalled printer does not wait for it a second time.
    ReleasePort(stopped_ ? std::chrono::milliseconds(0) : config_.timings.stopGrace);
  }
  return true;
}

void PrinterLink::ReleasePort(std::chrono::milliseconds grace) {
  StopWriterThread(grace);
  if (abandoned_) {
    // The thread that would not end may still touch them: never let the numbers be reused.
    [[maybe_unused]] int stop = stopEvent_.Release();
    [[maybe_unused]] int port = portFd_.Release();
  }
  stopEvent_.Close();
  ClosePortDevice(portFd_, kind_);
}

void PrinterLink::StopWriterThread() { StopWriterThread(config_.timings.stopGrace); }

void PrinterLink::StopWriterThread(std::chrono::milliseconds grace) {
  if (!thread_) return;
  thread_->RaiseStop();
  // A buffer still under way may yet be written; an idle thread is stopped at once.
  const auto until = Clock::now() + grace;
  while (thread_->Tally().writing && !thread_->Ended() && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  stopEvent_.Signal();
  const bool ended = thread_->WaitForEnd(config_.timings.stopTimeout);
  tally_ = thread_->Tally();
  tally_.totalBytes += earlierBytes_;
  earlierBytes_ = tally_.totalBytes;
  if (ended) {
    thread_.reset();
  } else {
    abandoned_ = true;
    PortWriter::Abandon(std::move(thread_));
  }
}

void PrinterLink::DrainPort() {
  // A print server must have taken every byte before the job is done.
  if (kind_ == PortKind::Socket) {
    host_.ShowLinkStatus(Text(Msg::StatusDraining));
    const int asked = stopRequests_;
    const SocketFinish f = FinishSocketJob(portFd_.Get(), config_.timings.drainTimeout,
                                           [this, asked] { return stopRequests_ > asked; });
    if (!f.Ok()) {
      failed_ = true;
      host_.ShowLinkIcon(LinkIcon::Error);
      prompt_.Warn(
          std::string(Text(Msg::WriteError)) + "\n" +
          Format(f.end == SocketFinish::End::Reset ? Msg::ServerReset : Msg::ServerNotTaken,
                 f.unsent));
    }
    return;
  }
  // A USB printer takes a write into its queue at once; closing would throw the queue away.
  if (kind_ != PortKind::UsbPrinter) return;
  pollfd p{portFd_.Get(), POLLOUT, 0};
  ::poll(&p, 1, static_cast<int>(config_.timings.drainTimeout.count()));
}

uint64_t PrinterLink::TotalWritten() const {
  return earlierBytes_ + (thread_ ? thread_->Tally().totalBytes : 0);
}

WriteTally PrinterLink::Tally() const {
  if (!thread_) return tally_;
  WriteTally t = thread_->Tally();
  t.totalBytes += earlierBytes_;
  return t;
}

std::string CommandTallyText(const WriteTally& tally) {
  return Format(Msg::CommandTally, tally.lastBufferWritten, tally.lastBufferSize);
}

// The job's side of each buffer: hand-over, the paced wait, the thread's notices, the watchdog.
std::chrono::milliseconds PrinterLink::Pause() const {
  return config_.textMode ? config_.timings.textModePause
                          : std::chrono::milliseconds(config_.sleepTime);
}

bool PrinterLink::SleepUnlessStopping(std::chrono::milliseconds pause) const {
  // In short steps, so that a stop that takes effect ends the pause early.
  const auto end = Clock::now() + pause;
  for (;;) {
    if (IsCancelled()) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return true;
    std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
  }
}

bool PrinterLink::WaitBeforeRetry() {
  // A printer that is not there cannot take the rest of a unit: any stop ends the wait.
  const auto end = Clock::now() + config_.timings.portRetry;
  while (Clock::now() < end) {
    if (stopRequests_ > 0 || IsCancelled()) {
      stopped_ = true;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void PrinterLink::BeginUnit() {
  // A stop asked for before a unit begins takes effect here: the unit is not begun.
  if (unitDepth_ == 0 && stopRequests_ > 0) stopped_ = true;
  if (unitDepth_++ > 0) return;
  unitStart_ = TotalWritten();
  if (config_.waitForPort) kept_.push_back(KeptUnit{streamPos_, streamPos_, {}, false});
}

void PrinterLink::EndUnit(bool whole) {
  if (unitDepth_ == 0 || --unitDepth_ > 0) return;
  // The sender gave up inside a unit the printer had begun to take.
  if (!whole && !stopped_ && !failed_ && !lost_ && TotalWritten() > unitStart_) partial_ = true;
  if (!kept_.empty()) kept_.back().closed = true;
}

uint64_t PrinterLink::Taken() {
  // A print server acknowledges what it took; of any other port, what was written counts.
  if (kind_ != PortKind::Socket || !thread_ || !portFd_.Valid())
    return std::max(taken_, streamPos_);
  const uint64_t written = thread_->Tally().totalBytes;
  const uint64_t unsent = std::min<uint64_t>(UnsentSocketBytes(portFd_.Get()), written);
  taken_ = std::max(taken_, connectionStart_ + written - unsent);
  return taken_;
}

void PrinterLink::Keep(std::string_view framed) {
  if (unitDepth_ == 0 || kept_.empty() || kept_.back().closed) {
    kept_.push_back(KeptUnit{streamPos_, streamPos_, {}, unitDepth_ == 0});
  }
  KeptUnit& u = kept_.back();
  u.buffers.emplace_back(framed);
  u.end += framed.size();
  streamPos_ += framed.size();
  keptBytes_ += framed.size();
  // What the printer has surely taken is kept no longer; the unit under way always is.
  const uint64_t taken = Taken();
  while (kept_.size() > 1 && kept_.front().closed && kept_.front().end <= taken) {
    keptBytes_ -= kept_.front().end - kept_.front().start;
    kept_.pop_front();
  }
}

bool PrinterLink::Post(std::string_view framed) {
  busy_ = true;
  timeSent_ = clock_();
  switch (thread_ ? thread_->PostBuffer(framed) : PortWriter::PostResult::Refused) {
    case PortWriter::PostResult::Posted:
      return true;
    case PortWriter::PostResult::NoMemory:
      prompt_.Warn(Text(Msg::NoBufferMemory));
      break;
    case PortWriter::PostResult::Refused:
      break;
  }
  busy_ = false;
  return false;
}

Sent PrinterLink::SendBuffer(std::string_view framed) {
  if (IsCancelled() || !thread_) return Sent::Stop;
  for (;;) {
    if (!Post(framed)) return Sent::Stop;
    WaitForWrite();
    if (!lost_) break;
    if (!Reconnect()) return Sent::Stop;
  }
  if (stopped_ || failed_) return Sent::Stop;
  if (config_.waitForPort) Keep(framed);
  return Sent::Written;
}

bool PrinterLink::Reconnect() {
  // The printer went away: it is waited for as at the start, then everything it may not have
  // taken goes again, from the beginning of the unit it was in (what the printer kept of a unit
  // is not known), then this buffer.
  for (;;) {
    lost_ = false;
    Taken();
    ReleasePort(std::chrono::milliseconds(0));
    host_.ShowPortWait(PortError(Text(Msg::WriteError),
                                 config_.devicePath + ": " + Text(Msg::PrinterWentAway), ENODEV,
                                 Text(Msg::WriteError)));
    if (keptBytes_ > kResendLimit) {
      failed_ = true;
      prompt_.Warn(Text(Msg::WriteError));
      return false;
    }
    try {
      if (!WaitBeforeRetry() || !OpenWaiting(true)) return false;
    } catch (const PortError& e) {
      failed_ = true;
      prompt_.Warn(PortOpenMessage(e));
      return false;
    }
    while (!kept_.empty() && kept_.front().closed && kept_.front().end <= taken_) {
      keptBytes_ -= kept_.front().end - kept_.front().start;
      kept_.pop_front();
    }
    connectionStart_ = kept_.empty() ? streamPos_ : kept_.front().start;
    taken_ = connectionStart_;
    bool again = false;
    for (const KeptUnit& u : kept_) {
      for (const std::string& b : u.buffers) {
        if (!Post(b)) return false;
        WaitForWrite();
        if (lost_) {
          again = true;
          break;
        }
        if (stopped_ || failed_) return false;
      }
      if (again) break;
    }
    if (!again) return true;
  }
}

bool PrinterLink::WaitForWrite() {
  while (busy_ && !stopped_ && !failed_ && !lost_) {
    // Every notice that is there (waiting for one when none is), then the pause.
    host_.PumpOneEvent();
    CheckStop();
    if (stopped_) break;
    if (IsCancelled()) {
      // A lone command under way after a stop: no pause, only a look now and then.
      if (busy_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    // A printer that hand-shakes paces itself: the writer's report ends the wait.
    if (config_.handshake) continue;
    // The pause also follows the last event: it is what paces the stream.
    SleepUnlessStopping(Pause());
  }
  return IsCancelled();
}

void PrinterLink::CheckStop() {
  const int asked = stopRequests_;
  if (asked == 0 || stopped_) return;
  if (asked >= 2) {
    StopNow();
    return;
  }
  if (!busy_ || !thread_) return;
  // The unit under way is finished at the job's pace, as long as the printer takes it: only a
  // buffer that the port has not taken a byte of for the grace is a stall.
  const WriteTally t = thread_->Tally();
  if (t.writing && Clock::now() - t.lastProgress >= config_.timings.stopGrace) StopNow();
}

void PrinterLink::StopNow() {
  stopped_ = true;
  if (unitDepth_ > 0) {
    partial_ = TotalWritten() > unitStart_;
  } else if (thread_) {
    const WriteTally t = thread_->Tally();
    partial_ = t.writing && t.lastBufferWritten > 0 && t.lastBufferWritten < t.lastBufferSize;
  }
}

void PrinterLink::OnWriteProgress(const WriteProgress& progress) {
  std::lock_guard<std::mutex> lock(handlers_);
  if (!progress.done) {
    host_.ShowLinkStatus(Text(Msg::StatusWriteStarted));
    return;
  }
  busy_ = false;
  host_.ShowLinkIcon(LinkIcon::Idle);
  // The data flows again after a slow buffer: the watchdog's words go.
  if (watchdogShown_) {
    watchdogShown_ = false;
    host_.ShowLinkStatus(Text(Msg::StatusSending));
  }
  if (lastHint_ != PortHint::None) {
    lastHint_ = PortHint::None;
    host_.ShowPortHint(lastHint_);
  }
}

void PrinterLink::OnWriteError() {
  {
    std::lock_guard<std::mutex> lock(handlers_);
    busy_ = false;
    host_.ShowLinkIcon(LinkIcon::Error);
    if (config_.waitForPort && !stopped_) {
      lost_ = true;
      return;
    }
    failed_ = true;
  }
  // Not while holding the handlers' turn: the answer may take a window's own thread.
  prompt_.Warn(Text(Msg::WriteError));
}

void PrinterLink::OnWatchdogTick() {
  std::lock_guard<std::mutex> lock(handlers_);
  if (!busy_) return;
  const WatchdogState state = WatchdogFor(clock_() - timeSent_);
  PortHint hint = PortHint::None;
  if (state.clearErrorState && portOpen_) {
    hint = ReadPortHint(portFd_.Get(), kind_);
    if (hint != lastHint_) host_.ShowPortHint(hint);
    lastHint_ = hint;
  }
  watchdogShown_ = state.icon != LinkIcon::Idle;
  host_.ShowLinkIcon(state.icon);
  host_.ShowLinkStatus(WatchdogStatusText(state, hint));
}

}  // namespace kelvora
