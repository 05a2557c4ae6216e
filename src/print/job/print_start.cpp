#include "print/job/print_start.h"

#include <thread>

#include "platform/messages.h"
#include "print/link/printer_port.h"

namespace kelvora {

StartedJob StartPrintJob(JobLink& link, PrintJob& job, Prompt& prompt,
                         std::chrono::milliseconds settle) {
  return StartLinkJob(
      link, [&job] { return job.Run(); }, prompt, settle);
}

StartedJob StartLinkJob(JobLink& link, const std::function<int()>& run, Prompt& prompt,
                        std::chrono::milliseconds settle) {
  StartedJob started;
  try {
    link.OpenPrinterPort();
  } catch (const PortError& e) {
    // The product's text first; the reason tells the user what to do about it.
    started.portDetail = PortErrorReason(e);
    started.portErrno = e.Errno();
    prompt.Warn(std::string(Text(Msg::OpenPortError)) + "\n" + started.portDetail);
    return started;
  }
  std::this_thread::sleep_for(settle);
  if (link.PortOpen()) {
    started.portOpened = true;
    started.result = run();
  }
  link.ClosePrinterPort();
  return started;
}

}  // namespace kelvora
