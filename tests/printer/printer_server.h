// kelvora-printer as a test runs it: `kelvora-printer server` on 127.0.0.1 on a free port, with
// its own state, spool and local socket in a fresh folder (SNAP_COMMON is where PAPPL puts the
// socket the sub-commands reach it by), stopped at the end; and ipptool against it.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/local_host.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace kelvora::testing {

struct ToolResult {
  int status = -1;
  std::string output;  // standard output and standard error
};

class PrinterServer {
 public:
  // `options`: more -o NAME=VALUE for the server.
  explicit PrinterServer(const std::vector<std::string>& options = {});
  ~PrinterServer();  // stops the server
  PrinterServer(const PrinterServer&) = delete;
  PrinterServer& operator=(const PrinterServer&) = delete;

  // Empty when the server answers; else why not.
  const std::string& Problem() const { return problem_; }
  int Port() const { return port_; }
  const TempDir& Dir() const { return dir_; }
  // ipp://127.0.0.1:PORT/ipp/print/NAME
  std::string PrinterUri(const std::string& name) const;
  std::string Log();

  // A sub-command of kelvora-printer against this server (through its local socket).
  ToolResult Command(const std::vector<std::string>& args) const;
  // Adds printer `name` of the marker's driver on `deviceUri`; "" or the reason it failed.
  std::string AddPrinter(const std::string& name, const std::string& deviceUri) const;

  // ipptool with the test file `test` (written into the folder) and -d NAME=VALUE variables.
  ToolResult Ipp(const std::string& uri, const std::string& test,
                 const std::map<std::string, std::string>& vars = {}) const;

  // Stops the server (SIGTERM) and waits for it; its exit status.
  int Stop();

 private:
  std::vector<std::string> Environment() const;

  TempDir dir_;
  int port_ = 0;
  std::unique_ptr<Process> server_;
  std::string problem_;
  mutable int tests_ = 0;
};

// Attribute values out of ipptool's "-t" output of DISPLAY lines: "name (type) = value".
std::map<std::string, std::string> DisplayedAttributes(const std::string& output);

}  // namespace kelvora::testing
