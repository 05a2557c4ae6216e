/*
 * Sends a job to a CUPS queue through client_ rather than a device, behind the same link calls.
 * OpenPrinterPort begins a server-side job and SendBuffer writes each buffer into it.
 * ClosePrinterPort then either finishes the job and may Follow it, or withdraws it. The counter
 * stops_ is shared by all of them: the client's stop predicate reads it, a nonzero value turns a
 * close into a cancel, and a value of two or more ends Follow. Server failures go through Fail,
 * which sets failed_.
 */
#include "print/link/queue_link.h"

#include <cerrno>
#include <chrono>

#include "platform/messages.h"
#include "print/link/printer_port.h"

namespace kelvora {

// Refused, and any kind outside the listed ones, reach the common refused text below.
std::string QueueFailureHeadline(const CupsFailure& why, const std::string& queue,
                                 const std::string& server) {
  switch (why.kind) {
    case CupsFailure::Kind::Unreachable:
      return Format(Msg::QueueUnreachable, server.c_str());
    case CupsFailure::Kind::NoQueue:
      return Format(Msg::QueueMissing, queue.c_str(), server.c_str());
    case CupsFailure::Kind::NoAnswer:
      return Format(Msg::QueueNoAnswer, server.c_str());
    case CupsFailure::Kind::Refused:
      break;
  }
  return Format(Msg::QueueRefused, server.c_str());
}

// The client gets a predicate reading stops_, so a stop raised during a client call can be seen by
// that call.
QueueLink::QueueLink(std::string queue, std::string title, std::string server, Prompt& prompt,
                     LinkHost& host, bool follow, std::chrono::milliseconds callLimit)
    : queue_(std::move(queue)),
      title_(std::move(title)),
      prompt_(prompt),
      host_(host),
      follow_(follow),
      client_(CupsServerOf(server), callLimit, [this] { return stops_.load(); }) {}

QueueLink::~QueueLink() {
  if (portOpen_) {
    // The stop count is raised before closing, so the close takes the cancel path and nothing of
    // the job is printed.
    stops_.fetch_add(1);
    ClosePrinterPort();
  }
}

void QueueLink::OpenPrinterPort() {
  if (portOpen_) {
    prompt_.Warn(Text(Msg::PortAlreadyOpen));
    return;
  }
  CupsFailure why;
  if (!client_.BeginJob(queue_, title_, why)) {
    const std::string server = ServerText();
    // The errno lets WorthWaiting treat an unreachable server or a missing answer as worth a
    // retry. Other kinds get 0 and are not retried. The headline is never empty, so
    // PortOpenMessage always uses it.
    const int err = why.kind == CupsFailure::Kind::Unreachable ? ECONNREFUSED
                    : why.kind == CupsFailure::Kind::NoAnswer  ? ETIMEDOUT
                                                               : 0;
    throw PortError(Text(Msg::PortOpenFailed),
                    std::string(CUPS_QUEUE_PREFIX) + queue_ + " @ " + server +
                        (why.reason.empty() ? "" : ": " + why.reason),
                    err, QueueFailureHeadline(why, queue_, server));
  }
  portOpen_ = true;
  // accepted_ is optional; when set, it learns the job id.
  if (accepted_) accepted_(client_.JobId());
  host_.ShowLinkStatus(QueueJobStatusLine(queue_, client_.JobId(), QueueJobState{}));
}

void QueueLink::Fail(const CupsFailure& why) {
  failed_ = true;
  host_.ShowLinkIcon(LinkIcon::Error);
  std::string text = QueueFailureHeadline(why, queue_, ServerText());
  if (!why.reason.empty()) text += "\n" + why.reason;
  prompt_.Warn(std::string(Text(Msg::WriteError)) + "\n" + text);
}

Sent QueueLink::SendBuffer(std::string_view framed) {
  if (IsCancelled() || !portOpen_) return Sent::Stop;
  CupsFailure why;
  if (!client_.Write(framed, why)) {
    // A stop that ended the call is no failure of the server.
    if (stops_ == 0) Fail(why);
    return Sent::Stop;
  }
  // A stop raised while the write ran is reported as Stop, even though the write succeeded.
  return IsCancelled() ? Sent::Stop : Sent::Written;
}

bool QueueLink::ClosePrinterPort() {
  if (!portOpen_) return true;
  // Cleared first, so a second close returns at once.
  portOpen_ = false;
  if (stops_ > 0 || failed_) {
    // Nothing of a cancelled job is printed: the document is dropped and the job withdrawn.
    client_.AbandonJob();
    std::string error;
    client_.CancelJob(error);
    state_ = client_.JobState(2);
    host_.ShowLinkStatus(QueueJobStatusLine(queue_, client_.JobId(), state_));
    return true;
  }
  CupsFailure why;
  // A job that did not finish is also cancelled, and it is not followed.
  if (!client_.FinishJob(why)) {
    if (stops_ == 0) Fail(why);
    std::string error;
    client_.CancelJob(error);
    return true;
  }
  if (follow_) Follow();
  return true;
}

void QueueLink::Follow() {
  host_.SetWatchdogRunning(true);
  bool cancelSent = false;
  for (;;) {
    // The job's state is polled until it has ended or reads 0. A first stop sends one cancel and
    // polls again at once, and a second stop leaves the loop.
    state_ = client_.JobState(cancelSent ? 2 : 1);
    host_.ShowLinkIcon(state_.state == QueueJobState::Aborted ||
                               state_.state == QueueJobState::Stopped || state_.state == 0 ||
                               (!state_.Ended() && state_.queueStopped)
                           ? LinkIcon::Error
                       : state_.state == QueueJobState::Processing ? LinkIcon::Busy
                                                                   : LinkIcon::Idle);
    host_.ShowLinkStatus(QueueJobStatusLine(queue_, client_.JobId(), state_));
    if (state_.Ended() || state_.state == 0) break;
    if (stops_ > 0 && !cancelSent) {
      std::string error;
      client_.CancelJob(error);
      cancelSent = true;
      continue;
    }
    // The server is asked about once a second; the window's events are handled meanwhile.
    const auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // Pumping also ends early when a stop arrives that no cancel has answered yet, or when a
    // second stop arrives.
    while (std::chrono::steady_clock::now() < next && !(stops_ > 0 && !cancelSent) &&
           stops_ < 2) {
      host_.PumpOneEvent();  // until the next tick at the latest
    }
    if (stops_ >= 2) break;
  }
  host_.SetWatchdogRunning(false);
}

}  // namespace kelvora
