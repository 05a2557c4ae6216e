// The start of a print job on the printer's port, as the progress dialog's start button and the
// command-line tool run it: open the port and the writer thread, let the port settle, run the
// job, close the port; and how it ended, in the words every front end shows.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/prompt.h"
#include "print/job/job_outcome.h"
#include "print/job/print_job.h"
#include "print/link/job_link.h"
#include "print/link/printer_port.h"

namespace kelvora {

struct StartedJob {
  bool portOpened = false;
  Sent result = Sent::Stop;  // the job's: Written when it ran to its end
  std::string portDetail;  // the device and the system's reason when the port did not open
  int portErrno = 0;       // the system's error number behind it (0 when there is none)
  bool portWorthWaiting = false;  // the port was busy, absent or not ready
  JobOutcome outcome;      // how the job ended, once the port opened
};

// What every start shares: the settle after opening (the link's own unless given) and the
// message of a port that does not open (PortOpenMessage, as `reader` needs it).
struct StartOptions {
  std::optional<std::chrono::milliseconds> settle;
  PortReader reader = PortReader::User;
};

// The same for any job: `run` sends its commands through the link (Written when it ran to its
// end); `count` tells what of it reached the printer whole, for the outcome.
StartedJob StartLinkJob(JobLink& link, const std::function<Sent()>& run,
                        const std::function<JobCount()>& count, Prompt& prompt,
                        const StartOptions& options = {});

// The rest of a start once the port is open: the settle, the job, the close, the outcome.
StartedJob RunOpenedLinkJob(JobLink& link, const std::function<Sent()>& run,
                            const std::function<JobCount()>& count,
                            const StartOptions& options = {});

// Opens the port (a port that does not open is shown as PortOpenMessage says), waits the
// settle, runs the job when the port is open, and closes the port however the job ended.
StartedJob StartPrintJob(JobLink& link, PrintJob& job, Prompt& prompt,
                         const StartOptions& options = {});
StartedJob StartPrintJob(JobLink& link, PrintJob& job, Prompt& prompt,
                         std::chrono::milliseconds settle);

// The end of a job whose port opened: Printed, Cancelled (asked to stop), or Stopped.
JobOutcome OutcomeOf(const JobLink& link, Sent result, const JobCount& count);

}  // namespace kelvora
