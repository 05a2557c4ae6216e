// The CUPS backend "kelvora": CUPS runs it for every job of a queue whose device URI is
// kelvora:PORT (see backend_device.h). Without arguments it lists the ports it finds.
#pragma once

#include <iosfwd>

namespace kelvora {

// The exit codes CUPS knows (cups/backend.h).
enum class BackendExit : int {
  Ok = 0,      // the job was sent (or cancelled by CUPS)
  Failed = 1,  // the job did not get through; the queue's error policy decides
  Stop = 4,    // the queue cannot print (its port is wrong or may not be used): stop it
  Cancel = 5,  // this job cannot be printed (not a job of this printer, bad options)
  Retry = 6,   // the printer is busy or gone: try the job again later
};

// The process exit status of an exit code.
constexpr int ExitStatus(BackendExit code) { return static_cast<int>(code); }

// argv as CUPS gives it: URI job-id user title copies options [file]. The job is read from the
// file, else from standard input; messages go to `err`, the device list to `out`.
BackendExit RunBackend(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace kelvora
