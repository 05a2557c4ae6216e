// A print job that goes to a CUPS queue instead of a port: the commands stream to the server as
// the job makes them (no pacing here: the queue's backend paces them on the printer's port), and
// at the end the job is followed in the queue until it ends, its state shown in the status line.
#pragma once

#include <atomic>
#include <string>

#include "platform/prompt.h"
#include "print/link/cups_queue.h"
#include "print/link/job_link.h"
#include "print/link/printer_link.h"

namespace kelvora {

class QueueLink : public JobLink {
 public:
  // `follow`: ClosePrinterPort waits until the job has ended in the queue (the window always
  // does; the command-line tool with --wait). The host shows the states; its watchdog ticks
  // pace the questions to the server.
  QueueLink(std::string queue, std::string title, Prompt& prompt, LinkHost& host, bool follow);
  ~QueueLink() override;

  // Creates the job in the queue. Throws PortError ("无法打开并口资源！", with the server's
  // reason) when the queue does not take it.
  void OpenPrinterPort() override;
  // Ends the document (or withdraws the job after a cancel) and, when following, waits for the
  // job's end; a cancel while it waits cancels the job in the queue.
  bool ClosePrinterPort() override;
  void Cancel() override { cancel_ = true; }
  bool PortOpen() const override { return portOpen_; }
  bool Failed() const override { return failed_; }

  bool IsCancelled() const override { return cancel_; }
  int SendBuffer(std::string_view framed) override;

  const std::string& Queue() const { return queue_; }
  int JobId() const { return jobId_; }
  // The job's last known state (0 before it was asked).
  const QueueJobState& State() const { return state_; }

 private:
  void Follow();

  const std::string queue_;
  const std::string title_;
  Prompt& prompt_;
  LinkHost& host_;
  const bool follow_;
  QueueSubmission submission_;
  int jobId_ = 0;
  QueueJobState state_{0, {}};
  bool portOpen_ = false;
  std::atomic<bool> cancel_{false};
  bool failed_ = false;
  unsigned sent_ = 0;
};

}  // namespace kelvora
