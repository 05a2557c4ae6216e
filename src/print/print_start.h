// The start of a print job on the printer's port, as the progress dialog's start button and the
// command-line tool run it: open the port and the writer thread, let the port settle, run the
// job, close the port.
#pragma once

#include <chrono>
#include <string>

#include "platform/prompt.h"
#include "print/print_job.h"
#include "print/printer_link.h"

namespace kelvora {

struct StartedJob {
  bool portOpened = false;
  int result = 1;          // the job's: 0 ran to its end, 1 stopped early
  std::string portDetail;  // the device and the system's reason when the port did not open
};

// Opens the port (any opening error is shown as
// "打开端口出错，请查看正打开的端口是否正在被使用。"), waits `settle`, runs the job when the port
// is open, and closes the port however the job ended.
StartedJob StartPrintJob(PrinterLink& link, PrintJob& job, Prompt& prompt,
                         std::chrono::milliseconds settle = std::chrono::milliseconds(500));

}  // namespace kelvora
