// A CUPS queue as the way to the printer: a job is sent to the queue as raw data (the printer
// stream as it is made) and followed there until it ends. The server is the one libcups finds
// (CUPS_SERVER, client.conf, else this machine).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kelvora {

// Printer/Name "CUPS:NAME" (any case, spaces around the name trimmed) names a queue.
inline constexpr char CUPS_QUEUE_PREFIX[] = "CUPS:";
// NAME of "CUPS:NAME", or "" when the value names no queue.
std::string QueueNameOf(std::string_view printerName);

// False when this program was built without libcups.
bool HaveCups();

// A job of a CUPS queue, as its server tells it.
struct QueueJobState {
  enum Kind { Pending = 3, Held, Processing, Stopped, Canceled, Aborted, Completed };
  int state = Pending;  // the IPP job state; 0 when the server could not be asked
  std::string message;  // what the printer's backend said last ("job-printer-state-message")
  bool Ended() const { return state >= Canceled; }
};

// "排队等待", "正在打印", "打印完毕", ...; "状态不明" for 0.
const char* QueueJobStateText(int state);
// The status line of the progress dialog: "CUPS 作业 kq-12：正在打印（当前页面号:3）".
std::string QueueJobStatusLine(const std::string& queue, int jobId, const QueueJobState& s);

// One job being sent to a queue: created, its document streamed, finished.
class QueueSubmission {
 public:
  QueueSubmission();
  ~QueueSubmission();  // an unfinished document is abandoned (the job is not printed)
  QueueSubmission(const QueueSubmission&) = delete;
  QueueSubmission& operator=(const QueueSubmission&) = delete;

  // Creates the job and starts its one raw document. False with the server's reason.
  bool Begin(const std::string& queue, const std::string& title, std::string& error);
  // Sends bytes of the document. False with the reason once the server does not take them.
  bool Write(std::string_view bytes, std::string& error);
  // Ends the document: the job can print. False with the reason.
  bool Finish(std::string& error);
  // Drops the connection of an unfinished document.
  void Abandon();

  int JobId() const { return jobId_; }

 private:
  struct Connection;
  std::unique_ptr<Connection> http_;
  std::string queue_;
  int jobId_ = 0;
};

// Asks the server about a job.
QueueJobState QueryQueueJob(int jobId);
// Cancels a job; false with the server's reason.
bool CancelQueueJob(const std::string& queue, int jobId, std::string& error);

}  // namespace kelvora
