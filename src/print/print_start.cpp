/*
 * Opens the link's port, lets it settle, runs the job only when the port reports open, then closes
 * it; an open that throws returns at once with its detail and a warning.
 */
#include "print/print_start.h"

#include <thread>

#include "print/link_messages.h"

namespace kelvora {

StartedJob StartPrintJob(PrinterLink& link, PrintJob& job, Prompt& prompt,
                         std::chrono::milliseconds settle) {
  StartedJob started;
  try {
    link.OpenPrinterPort();
  } catch (const PortError& e) {
    started.portDetail = e.Detail();
    prompt.Warn(MSG_OPEN_PORT_ERROR);
    return started;
  }
  std::this_thread::sleep_for(settle);
  if (link.PortOpen()) {
    started.portOpened = true;
    started.result = job.Run();
  }
  link.ClosePrinterPort();
  return started;
}

}  // namespace kelvora
