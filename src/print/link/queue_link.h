// A print job that goes to a CUPS queue instead of a port: the commands stream to the server as
// the job makes them (no pacing here: the queue's backend paces them on the printer's port), and
// at the end the job is followed in the queue until it ends, its state shown in the status line.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/prompt.h"
#include "print/link/cups_queue.h"
#include "print/link/job_link.h"
#include "print/link/printer_link.h"

namespace kelvora {

class QueueLink : public JobLink {
 public:
  // `server`: HOST[:PORT] of the CUPS server, "" for libcups's own. `follow`: ClosePrinterPort
  // waits until the job has ended in the queue (the window always does; the command-line tool
  // with --wait). The host shows the states; its watchdog ticks pace the questions to the
  // server. Every call to the server ends within `callLimit`.
  QueueLink(std::string queue, std::string title, std::string server, Prompt& prompt,
            LinkHost& host, bool follow,
            std::chrono::milliseconds callLimit = std::chrono::seconds(30));
  ~QueueLink() override;

  // Told the job's id as soon as the queue has taken the job.
  void SetAcceptedHook(std::function<void(int jobId)> hook) { accepted_ = std::move(hook); }

  // Creates the job in the queue. Throws PortError ("no queue NAME on HOST:PORT", "cannot reach
  // HOST:PORT", with the server's reason) when the queue does not take it.
  void OpenPrinterPort() override;
  // Ends the document (or withdraws the job after a cancel) and, when following, waits for the
  // job's end; a cancel while it waits cancels the job in the queue.
  bool ClosePrinterPort() override;
  // Safe from a signal handler. Asked again, it also ends the withdrawal of the job.
  void Cancel() override { stops_.fetch_add(1); }
  bool StopRequested() const override { return stops_ > 0; }
  bool PortOpen() const override { return portOpen_; }
  bool Failed() const override { return failed_; }

  bool IsCancelled() const override { return stops_ > 0 || failed_; }
  Sent SendBuffer(std::string_view framed) override;

  const std::string& Queue() const { return queue_; }
  // HOST:PORT of the server, for messages.
  std::string ServerText() const { return CupsServerText(client_.Server()); }
  int JobId() const { return client_.JobId(); }
  // The job's last known state (0 before it was asked).
  const QueueJobState& State() const { return state_; }

 private:
  void Follow();
  void Fail(const CupsFailure& why);

  const std::string queue_;
  const std::string title_;
  Prompt& prompt_;
  LinkHost& host_;
  const bool follow_;
  std::atomic<int> stops_{0};
  CupsClient client_;
  std::function<void(int)> accepted_;
  QueueJobState state_{0, {}, false, false, {}};
  bool portOpen_ = false;
  bool failed_ = false;
};

// The first line of the message of a failed call: "没有队列 q（CUPS 服务器 HOST:PORT）", ...
std::string QueueFailureHeadline(const CupsFailure& why, const std::string& queue,
                                 const std::string& server);

}  // namespace kelvora
