// The job's side of each buffer: hand-over, the paced wait, the thread's notices, the watchdog.
#include <algorithm>
#include <thread>

#include "print/link/link_messages.h"
#include "print/link/printer_link.h"

namespace kelvora {

std::chrono::milliseconds PrinterLink::Pause() const {
  return config_.textMode ? config_.timings.textModePause
                          : std::chrono::milliseconds(config_.sleepTime);
}

void PrinterLink::SleepUnlessCancelled(std::chrono::milliseconds pause) const {
  // In short steps, so that a cancel ends the pause early.
  const auto end = std::chrono::steady_clock::now() + pause;
  for (;;) {
    if (m_bCancel) return;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
  }
}

int PrinterLink::SendBuffer(std::string_view framed) {
  if (m_bCancel || !thread_) return 1;
  m_bBusy = true;
  m_timeSent = clock_();
  switch (thread_->PostBuffer(framed)) {
    case TWriteThread::PostResult::Posted:
      break;
    case TWriteThread::PostResult::NoMemory:
      prompt_.Warn(MSG_NO_BUFFER_MEMORY);
      m_bBusy = false;
      return 1;
    case TWriteThread::PostResult::Refused:
      m_bBusy = false;
      return 1;
  }
  return WaitForWrite() ? 1 : 0;
}

bool PrinterLink::WaitForWrite() {
  if (m_bCancel) return true;
  while (m_bBusy && !m_bCancel) {
    // Every notice that is there (waiting for one when none is), then the pause.
    host_.PumpOneEvent();
    // A printer that hand-shakes paces itself: the writer's report ends the wait.
    if (config_.handshake) continue;
    // The pause also follows the last event: it is what paces the stream.
    SleepUnlessCancelled(Pause());
  }
  return m_bCancel;
}

void PrinterLink::OnWriteProgress(const WriteProgress& progress) {
  if (!progress.done) {
    host_.ShowLinkStatus(STATUS_WRITE_STARTED);
    return;
  }
  m_bBusy = false;
  host_.ShowLinkIcon(LinkIcon::Idle);
  host_.ShowLinkStatus(CompletionText(NextCompletionTurn()));
  if (lastHint_ != PortHint::None) {
    lastHint_ = PortHint::None;
    host_.ShowPortHint(lastHint_);
  }
}

void PrinterLink::OnWriteError() {
  m_bCancel = true;
  failed_ = true;
  host_.ShowLinkIcon(LinkIcon::Error);
  prompt_.Warn(MSG_WRITE_ERROR);
}

void PrinterLink::OnWatchdogTick() {
  if (!m_bBusy) return;
  const WatchdogState state = WatchdogFor(clock_() - m_timeSent);
  PortHint hint = PortHint::None;
  if (state.clearErrorState && m_bPortOpen) {
    hint = ReadPortHint(m_hPort.Get(), kind_);
    if (hint != lastHint_) host_.ShowPortHint(hint);
    lastHint_ = hint;
  }
  host_.ShowLinkIcon(state.icon);
  host_.ShowLinkStatus(WatchdogStatusText(state, hint));
}

}  // namespace kelvora
