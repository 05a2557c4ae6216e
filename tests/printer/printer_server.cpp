/*
 * Runs `kelvora-printer server` as a child process for tests and drives it from outside. The
 * constructor puts the server on a loopback port from FreeTcpPort, with its state, spool and log
 * inside `dir_`, then polls until it accepts connections or records why not in `problem_`.
 * `Command` and `AddPrinter` start sub-commands with the same `Environment()`, so they find this
 * server's local socket, not another one. `Ipp` writes a numbered test file and runs ipptool on
 * it. `Stop`, which the destructor calls, ends the server.
 */
#include "printer_server.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <thread>

namespace kelvora::testing {
namespace {

using namespace std::chrono_literals;

}  // namespace

PrinterServer::PrinterServer(const std::vector<std::string>& options) {
  // The port is taken before `argv` is built, since the `server-port` option and `PrinterUri` both
  // use it.
  port_ = FreeTcpPort();
  std::vector<std::string> argv = {"kelvora-printer",
                                   "server",
                                   "-o",
                                   "server-port=" + std::to_string(port_),
                                   "-o",
                                   "listen-hostname=127.0.0.1",
                                   "-o",
                                   "state-file=" + dir_.File("kelvora-printer.state"),
                                   "-o",
                                   "spool-directory=" + dir_.File("spool"),
                                   "-o",
                                   "log-file=" + dir_.File("server.log"),
                                   "-o",
                                   "log-level=info"};
  // Each extra option becomes its own pair, so {"remote-access=true"} adds "-o",
  // "remote-access=true" after the defaults.
  for (const std::string& o : options) argv.insert(argv.end(), {"-o", o});
  server_ = std::make_unique<Process>(KELVORA_PRINTER_PATH, argv, Environment());
  // A slow, loaded machine may take its time: the server has long to answer.
  const auto until = std::chrono::steady_clock::now() + 60s;
  // Polls every 50 ms until the server accepts connections or the 60-second deadline passes.
  while (!Accepts(port_)) {
    if (std::chrono::steady_clock::now() > until) {
      // The server is left running on timeout; the destructor's `Stop` still ends it.
      problem_ = "kelvora-printer does not answer on port " + std::to_string(port_) + ":\n" +
                 server_->Err() + Log();
      return;
    }
    std::this_thread::sleep_for(50ms);
  }
}

PrinterServer::~PrinterServer() { Stop(); }

int PrinterServer::Stop() {
  // A second call, such as the destructor after an explicit `Stop`, returns -1 and sends no
  // signal.
  if (!server_) return -1;
  server_->Signal(SIGTERM);
  const int status = server_->Wait();
  server_.reset();
  return status;
}

std::vector<std::string> PrinterServer::Environment() const {
  // PAPPL keeps the local socket, and looks for its configuration, under SNAP_COMMON: the test's
  // own folder keeps it off the socket of a kelvora-printer the machine may be running.
  return {"SNAP_COMMON=" + dir_.Path(), "HOME=" + dir_.Path(), "XDG_CONFIG_HOME=" + dir_.Path(),
          "LC_ALL=C.UTF-8"};
}

std::string PrinterServer::PrinterUri(const std::string& name) const {
  return "ipp://127.0.0.1:" + std::to_string(port_) + "/ipp/print/" + name;
}

std::string PrinterServer::Log() { return ReadBytes(dir_.File("server.log")); }

ToolResult PrinterServer::Command(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"kelvora-printer"};
  argv.insert(argv.end(), args.begin(), args.end());
  Process p(KELVORA_PRINTER_PATH, argv, Environment(), "/dev/null", true);
  const int status = p.Wait();
  return {status, p.Err()};
}

std::string PrinterServer::AddPrinter(const std::string& name, const std::string& uri) const {
  const ToolResult r = Command({"add", "-d", name, "-m", "kelvora_marker", "-v", uri});
  // An empty string means exit status 0; otherwise the tool's captured output gives the reason.
  return r.status == 0 ? std::string() : r.output;
}

ToolResult PrinterServer::Ipp(const std::string& uri, const std::string& test,
                              const std::map<std::string, std::string>& vars) const {
  // The pre-increment numbers files from 1 (ipp-1.test, ipp-2.test), so calls never overwrite each
  // other; `tests_` is mutable so this const method can count.
  const std::string file = dir_.File("ipp-" + std::to_string(++tests_) + ".test");
  WriteBytes(file, test);
  std::vector<std::string> argv = {"ipptool", "-t"};
  // Variables are passed in the map's key order.
  for (const auto& [name, value] : vars) argv.insert(argv.end(), {"-d", name + "=" + value});
  argv.insert(argv.end(), {uri, file});
  // The client's own home too: what libcups learns of the server's certificate stays there.
  Process p(FindProgram("ipptool"), argv, {"HOME=" + dir_.Path()}, "/dev/null", true);
  const int status = p.Wait();
  return {status, p.Err()};
}

std::map<std::string, std::string> DisplayedAttributes(const std::string& output) {
  std::map<std::string, std::string> attrs;
  // Matches indented lines such as "    printer-state (enum) = idle", giving printer-state →
  // "idle"; a later line with the same name overwrites the earlier one.
  const std::regex line(R"(^\s+([a-z0-9-]+) \([^)]*\) = (.*)$)");
  std::istringstream in(output);
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (std::regex_match(l, m, line)) attrs[m[1]] = m[2];
  }
  return attrs;
}

}  // namespace kelvora::testing
