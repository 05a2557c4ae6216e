// The start of a print job on the printer's port, as the progress dialog's start button and the
// command-line tool run it: open the port and the writer thread, let the port settle, run the
// job, close the port.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/prompt.h"
#include "print/job/print_job.h"
#include "print/link/job_link.h"

namespace kelvora {

struct StartedJob {
  bool portOpened = false;
  int result = 1;          // the job's: 0 ran to its end, 1 stopped early
  std::string portDetail;  // the device and the system's reason when the port did not open
  int portErrno = 0;       // the system's error number behind it (0 when there is none)
};

// The same for any job: `run` sends its commands through the link (0 ran to its end, 1 stopped
// early).
StartedJob StartLinkJob(JobLink& link, const std::function<int()>& run, Prompt& prompt,
                        std::chrono::milliseconds settle = std::chrono::milliseconds(500));

// Opens the port (any opening error is shown as
// "打开端口出错，请查看正打开的端口是否正在被使用。" with the system's reason on a second line),
// waits `settle`, runs the job when the port is open, and closes the port however the job ended.
StartedJob StartPrintJob(JobLink& link, PrintJob& job, Prompt& prompt,
                         std::chrono::milliseconds settle = std::chrono::milliseconds(500));

}  // namespace kelvora
