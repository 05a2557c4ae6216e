// A CUPS server of the test's own: configuration, spool, state and logs in a fresh folder, a
// port on 127.0.0.1, and the printer backends of this system with the project's "kelvora" (as
// cmake --install puts it) beside them. No queue, file or socket of the system's CUPS is used.
#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kelvora::testing {

struct CommandResult {
  int status;
  std::string output;  // standard output and standard error
};

class PrivateCupsd {
 public:
  PrivateCupsd();
  ~PrivateCupsd();  // stops the server
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // Empty when the server runs; else why not (then the test is skipped when cupsd or the CUPS
  // tools are not installed, and fails otherwise).
  const std::string& Problem() const { return problem_; }
  bool Missing() const { return missing_; }

  // "127.0.0.1:PORT", for CUPS_SERVER and the tools' -h.
  const std::string& Server() const { return server_; }
  // CUPS_SERVER=... for a client process.
  std::string ServerEnv() const { return "CUPS_SERVER=" + server_; }

  // A CUPS tool (lpadmin, lp, cancel, lpstat) against this server.
  CommandResult Tool(const std::string& name, const std::vector<std::string>& args) const;
  // A queue on the kelvora backend; its device a pseudo-terminal the backend may open.
  bool AddQueue(const std::string& name, const std::string& deviceUri, std::string& why) const;
  // One of the system's backends beside the project's (ipp, for a queue on a network printer).
  bool AddSystemBackend(const std::string& name) const;
  // The server's log, for a failure's report.
  std::string ErrorLog() const;

 private:
  bool Start();

  TempDir dir_;
  std::string root_;
  std::string server_;
  std::string problem_;
  bool missing_ = false;
  int pid_ = -1;
};

// Whether the backend's user may open `path` (root's backend runs as lp): the device is made
// writable for it.
void LetTheBackendUse(const std::string& path);

}  // namespace kelvora::testing
