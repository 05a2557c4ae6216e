#include "print/link/queue_link.h"

#include <chrono>

#include "platform/messages.h"
#include "print/link/printer_port.h"

namespace kelvora {

QueueLink::QueueLink(std::string queue, std::string title, Prompt& prompt, LinkHost& host,
                     bool follow)
    : queue_(std::move(queue)),
      title_(std::move(title)),
      prompt_(prompt),
      host_(host),
      follow_(follow) {}

QueueLink::~QueueLink() {
  if (portOpen_) {
    cancel_ = true;
    ClosePrinterPort();
  }
}

void QueueLink::OpenPrinterPort() {
  if (portOpen_) {
    prompt_.Warn(Text(Msg::PortAlreadyOpen));
    return;
  }
  std::string error;
  if (!submission_.Begin(queue_, title_, error)) {
    throw PortError(Text(Msg::PortOpenFailed),
                    std::string(CUPS_QUEUE_PREFIX) + queue_ + ": " + error);
  }
  jobId_ = submission_.JobId();
  portOpen_ = true;
  host_.ShowLinkStatus(QueueJobStatusLine(queue_, jobId_, QueueJobState{}));
}

int QueueLink::SendBuffer(std::string_view framed) {
  if (cancel_ || !portOpen_) return 1;
  std::string error;
  if (!submission_.Write(framed, error)) {
    cancel_ = true;
    failed_ = true;
    host_.ShowLinkIcon(LinkIcon::Error);
    prompt_.Warn(std::string(Text(Msg::WriteError)) + "\n" + error);
    return 1;
  }
  // Nothing waits between commands here: now and then the window gets its turn (the cancel
  // button, repaints).
  if (++sent_ % 64 == 0) host_.PumpPendingEvents();
  return cancel_ ? 1 : 0;
}

bool QueueLink::ClosePrinterPort() {
  if (!portOpen_) return true;
  portOpen_ = false;
  std::string error;
  if (cancel_) {
    // Nothing of a cancelled job is printed: the document is dropped and the job withdrawn.
    submission_.Abandon();
    CancelQueueJob(queue_, jobId_, error);
    state_ = QueryQueueJob(jobId_);
    host_.ShowLinkStatus(QueueJobStatusLine(queue_, jobId_, state_));
    return true;
  }
  if (!submission_.Finish(error)) {
    failed_ = true;
    cancel_ = true;
    host_.ShowLinkIcon(LinkIcon::Error);
    prompt_.Warn(std::string(Text(Msg::WriteError)) + "\n" + error);
    return true;
  }
  if (follow_) Follow();
  return true;
}

void QueueLink::Follow() {
  host_.SetWatchdogRunning(true);
  bool cancelSent = false;
  for (;;) {
    state_ = QueryQueueJob(jobId_);
    host_.ShowLinkIcon(state_.state == QueueJobState::Aborted ||
                               state_.state == QueueJobState::Stopped || state_.state == 0
                           ? LinkIcon::Error
                       : state_.state == QueueJobState::Processing ? LinkIcon::Busy
                                                                   : LinkIcon::Idle);
    host_.ShowLinkStatus(QueueJobStatusLine(queue_, jobId_, state_));
    if (state_.Ended() || state_.state == 0) break;
    if (cancel_ && !cancelSent) {
      std::string error;
      CancelQueueJob(queue_, jobId_, error);
      cancelSent = true;
      continue;
    }
    // The server is asked about once a second; the window's events are handled meanwhile.
    const auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < next && !(cancel_ && !cancelSent)) {
      host_.PumpOneEvent();  // until the next tick at the latest
    }
  }
  host_.SetWatchdogRunning(false);
}

}  // namespace kelvora
