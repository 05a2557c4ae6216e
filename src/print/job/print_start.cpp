/*
 * Starts a job on the printer's port and reports how it ended. StartLinkJob opens the port, turns
 * a PortError into the StartedJob's port fields and a warning through the prompt, and hands an
 * open port to RunOpenedLinkJob. RunOpenedLinkJob settles, runs the job, closes the port and only
 * then derives the outcome with OutcomeOf. Both StartPrintJob overloads wrap a PrintJob's Run and
 * Count as the run and count callbacks.
 */
#include "print/job/print_start.h"

#include <thread>

#include "platform/messages.h"
#include "print/link/printer_port.h"

namespace kelvora {

JobOutcome OutcomeOf(const JobLink& link, Sent result, const JobCount& count) {
  JobOutcome o;
  o.count = count;
  o.partial = link.LeftPartial();
  // Printed needs all three: the job ran to its end, the link saw no failure, and the sent count
  // reached the total. For example, 5 of 5 sent gives Printed, while 4 of 5 falls to the checks
  // below.
  if (result == Sent::Written && !link.Failed() && count.sent >= count.total) {
    o.end = JobEnd::Printed;
  } else if (link.StopRequested()) {
    o.end = JobEnd::Cancelled;
  } else {
    o.end = JobEnd::Stopped;
  }
  return o;
}

StartedJob StartPrintJob(JobLink& link, PrintJob& job, Prompt& prompt,
                         const StartOptions& options) {
  return StartLinkJob(
      link, [&job] { return job.Run(); }, [&job] { return job.Count(); }, prompt, options);
}

StartedJob StartPrintJob(JobLink& link, PrintJob& job, Prompt& prompt,
                         std::chrono::milliseconds settle) {
  StartOptions options;
  options.settle = settle;
  return StartPrintJob(link, job, prompt, options);
}

StartedJob StartLinkJob(JobLink& link, const std::function<Sent()>& run,
                        const std::function<JobCount()>& count, Prompt& prompt,
                        const StartOptions& options) {
  StartedJob started;
  try {
    link.OpenPrinterPort();
  } catch (const PortError& e) {
    // The cause first; the reason tells the user what to do about it.
    started.portDetail = PortErrorReason(e, options.reader);
    started.portErrno = e.Errno();
    started.portWorthWaiting = e.WorthWaiting();
    prompt.Warn(PortOpenMessage(e, options.reader));
    return started;
  }
  if (!link.PortOpen()) return started;  // stopped while waiting for the port
  return RunOpenedLinkJob(link, run, count, options);
}

StartedJob RunOpenedLinkJob(JobLink& link, const std::function<Sent()>& run,
                            const std::function<JobCount()>& count, const StartOptions& options) {
  StartedJob started;
  // A settle given in the options wins over the link's own, even a zero one.
  std::this_thread::sleep_for(options.settle ? *options.settle : link.SettleAfterOpen());
  started.portOpened = true;
  started.result = run();
  link.ClosePrinterPort();
  // After closing: a print server that did not take the end is a failure too.
  started.outcome = OutcomeOf(link, started.result, count ? count() : JobCount{});
  return started;
}

}  // namespace kelvora
