// A CUPS queue as the way to the printer: a job is sent to the queue as raw data (the printer
// stream as it is made) and followed there until it ends. The server is the one named (Printer/
// Server, kelvora-cli print --server), else the one libcups finds (CUPS_SERVER, client.conf, else
// this machine). Every call to the server ends within a time limit, and at once when the job is
// stopped: a server that answers nothing, or garbage, never holds the program.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// Printer/Name "CUPS:NAME" (any case, spaces around the name trimmed) names a queue.
inline constexpr char CUPS_QUEUE_PREFIX[] = "CUPS:";
// NAME of "CUPS:NAME", or "" when the value names no queue.
std::string QueueNameOf(std::string_view printerName);

// False when this program was built without libcups.
bool HaveCups();

// A CUPS server: a host name or address with its port, or the path of a local socket.
struct CupsServer {
  std::string host;
  int port = 631;
};
// "HOST", "HOST:PORT", "[IPv6]:PORT" (port 1..65535, 631 when none), or an absolute socket path;
// nothing for anything else.
std::optional<CupsServer> ParseCupsServer(std::string_view text);
// The server named by `setting` when it is one, else libcups's own.
CupsServer CupsServerOf(std::string_view setting);
// "HOST:PORT", or the socket's path.
std::string CupsServerText(const CupsServer& server);

// A job of a CUPS queue, as its server tells it, with the queue's own state.
struct QueueJobState {
  enum Kind { Pending = 3, Held, Processing, Stopped, Canceled, Aborted, Completed };
  int state = Pending;  // the IPP job state; 0 when the server could not be asked
  std::string message;  // what the printer's backend said last ("job-printer-state-message")
  bool queueStopped = false;  // the queue is paused (cupsdisable) or stopped by its backend
  bool queueRejects = false;  // the queue takes no new jobs (cupsreject)
  std::string queueReason;    // why, as the queue says it ("printer-state-message", or reasons)
  bool Ended() const { return state >= Canceled; }
};

// "排队等待", "正在打印", "打印完毕", ...; "状态不明" for 0.
const char* QueueJobStateText(int state);
// The status line of the progress dialog: "CUPS 作业 kq-12：正在打印（当前页面号:3）", with the
// queue's own state while it is stopped ("（队列已停止：Paused）").
std::string QueueJobStatusLine(const std::string& queue, int jobId, const QueueJobState& s);

// Why a call to the server failed.
struct CupsFailure {
  enum class Kind { Unreachable, NoQueue, NoAnswer, Refused };
  Kind kind = Kind::Refused;
  std::string reason;  // the server's or libcups's words
};

// The calls of one job to one server, each within `limit`; `stops` tells how often the job was
// asked to stop (read from another thread: it must be safe there). A call ends once the job was
// asked to stop once, the cancel of the job in the queue only when asked twice.
class CupsClient {
 public:
  CupsClient(CupsServer server, std::chrono::milliseconds limit, std::function<int()> stops);
  ~CupsClient();  // an unfinished document is abandoned (the job is not printed)
  CupsClient(const CupsClient&) = delete;
  CupsClient& operator=(const CupsClient&) = delete;

  const CupsServer& Server() const { return server_; }

  // Creates the job and starts its one raw document.
  bool BeginJob(const std::string& queue, const std::string& title, CupsFailure& why);
  int JobId() const { return jobId_; }
  // Sends bytes of the document.
  bool Write(std::string_view bytes, CupsFailure& why);
  // Ends the document: the job can print.
  bool FinishJob(CupsFailure& why);
  // Drops the connection of an unfinished document.
  void AbandonJob();
  // The job's state and its queue's (state 0 when the server did not answer). The call ends
  // once the job was asked to stop `stopLevel` times.
  QueueJobState JobState(int stopLevel = 1);
  // Cancels the job in the queue.
  bool CancelJob(std::string& error);

 private:
  struct Connection;
  struct Guard;
  bool Connect(CupsFailure& why, int stopLevel);
  // The guard ends the call that follows by `limit_` or at `stopLevel` stops; false from
  // Disarm when it did.
  void Arm(int stopLevel);
  bool Disarm();

  const CupsServer server_;
  const std::chrono::milliseconds limit_;
  std::string queue_;
  int jobId_ = 0;
  std::unique_ptr<Guard> guard_;
  std::unique_ptr<Connection> http_;
  bool documentOpen_ = false;
};

}  // namespace kelvora
