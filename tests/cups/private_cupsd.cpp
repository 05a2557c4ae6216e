/*
 * Starts a cupsd of the test's own under a temporary folder and runs the CUPS tools against it.
 * The constructor calls Start, which works through these steps in order: it checks that the
 * programs exist, lays out the folder tree, and installs the project's backend through its cmake
 * install script. It then writes cupsd.conf and cups-files.conf, forks cupsd in the foreground,
 * and polls its port until it accepts connections. Any failure is kept in problem_, while pid_
 * holds the running server, which the destructor stops. Tool, AddQueue, AddSystemBackend and
 * ErrorLog all work from the server_ and root_ that Start sets.
 */
#include "private_cupsd.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/local_host.h"
#include "support/process.h"

namespace kelvora::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void Write(const std::string& path, const std::string& text) { WriteBytes(path, text); }

}  // namespace

// dir_ is declared before root_, so the folder exists when its path is read. A failed Start leaves
// a live object whose Problem() says why.
PrivateCupsd::PrivateCupsd() {
  root_ = dir_.Path();
  if (!Start()) return;
}

// Returns false at the first failing step with problem_ set. missing_ is set only when cupsd,
// lpadmin or lp cannot be found, so a test can skip in that case and fail in every other one.
bool PrivateCupsd::Start() {
  const std::string cupsd = FindProgram("cupsd");
  if (cupsd.empty() || FindProgram("lpadmin").empty() || FindProgram("lp").empty()) {
    missing_ = true;
    problem_ = "cupsd and the CUPS tools are not installed (cups-daemon, cups-client)";
    return false;
  }
  // Read once: it decides both the folder modes and the User lp lines below.
  const bool root = ::geteuid() == 0;
  // Root's cupsd runs backends as lp, which must reach everything below the folder.
  ::chmod(root_.c_str(), 0755);
  // Each folder's mode is set after creation, so it is 0755 whatever the umask made it.
  for (const char* d : {"conf", "conf/ppd", "spool", "spool/tmp", "state", "cache", "log",
                        "serverbin", "serverbin/backend"}) {
    fs::create_directories(root_ + "/" + d);
    ::chmod((root_ + "/" + d).c_str(), 0755);
  }

  // The backend as cmake --install puts it, and with the mode it gives it.
  const std::string prefix = root_ + "/install";
  // (The backend folder's own install script: the top one would write its manifest into the
  // build tree, which tests running side by side share.)
  Process install(
      KELVORA_CMAKE,
      {"cmake", "-DCMAKE_INSTALL_PREFIX=" + prefix, "-DCMAKE_INSTALL_COMPONENT=cups_backend", "-P",
       std::string(KELVORA_BUILD_DIR) + "/src/backend/cmake_install.cmake"},
      {}, "/dev/null", true);
  // A nonzero exit stops the start, and the install's error text goes into the report.
  if (install.Wait() != 0) {
    problem_ = "cmake --install of the backend failed: " + install.Err();
    return false;
  }
  const std::string installed = prefix + "/lib/cups/backend/kelvora";
  struct stat st {};
  // The 07777 mask keeps the setuid, setgid and sticky bits, so a mode such as 04755 also fails
  // the check.
  if (::stat(installed.c_str(), &st) != 0 || (st.st_mode & 07777) != 0755) {
    problem_ = "the installed backend is not " + installed + " with mode 0755";
    return false;
  }
  // The system's programs of the server, and the backend beside the system's backends: cupsd
  // finds every program below its ServerBin.
  const fs::path system = "/usr/lib/cups";
  // Only the folders this system has are linked. This overload of create_directory_symlink throws
  // on failure rather than returning an error.
  for (const char* d : {"cgi-bin", "daemon", "driver", "filter", "monitor", "notifier"}) {
    if (fs::exists(system / d)) fs::create_directory_symlink(system / d, root_ + "/serverbin/" + d);
  }
  const std::string backend = root_ + "/serverbin/backend/kelvora";
  // The folder is fresh, so copy_file finds no file in the way. The chmod after it sets 0755
  // whatever mode the copy gave.
  fs::copy_file(installed, backend);
  ::chmod(backend.c_str(), 0755);

  // The same port goes into the Listen line and into server_, which the tools' -h and CUPS_SERVER
  // use.
  const int port = FreeTcpPort();
  server_ = "127.0.0.1:" + std::to_string(port);
  Write(root_ + "/conf/cupsd.conf",
        "Listen " + server_ +
            "\n"
            "LogLevel debug\n"
            "Browsing No\n"
            "WebInterface No\n"
            "DefaultAuthType None\n"
            "JobRetryInterval 1\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
  // Every place cupsd reads or writes is put below root_, so nothing touches the system's spool,
  // state or logs.
  std::string files = "ServerRoot " + root_ + "/conf\n" + "ServerBin " + root_ + "/serverbin\n" +
                      "RequestRoot " + root_ + "/spool\n" + "TempDir " + root_ + "/spool/tmp\n" +
                      "StateDir " + root_ + "/state\n" + "CacheDir " + root_ + "/cache\n" +
                      "AccessLog " + root_ + "/log/access_log\n" + "ErrorLog " + root_ +
                      "/log/error_log\n" + "PageLog " + root_ + "/log/page_log\n" + "Printcap " +
                      root_ + "/state/printcap\n";
  // Root's server runs the backend (mode 0755) as lp, as an installed system does.
  if (root) files += "User lp\nGroup lp\n";
  // The backend of a sanitizer build reads its options (the leak suppressions) as the tests do.
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    // Only variables that are set are passed on, so an unsanitized run adds no PassEnv line.
    if (::getenv(name) != nullptr) files += std::string("PassEnv ") + name + "\n";
  }
  Write(root_ + "/conf/cups-files.conf", files);

  // In the child, stdio goes to /dev/null and cupsd is exec'd with -f, so pid_ is the server
  // itself. If exec fails, _exit(127) ends the child, and the poll below reports that as an early
  // end.
  pid_ = ::fork();
  if (pid_ == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    const std::string conf = root_ + "/conf/cupsd.conf";
    const std::string filesConf = root_ + "/conf/cups-files.conf";
    ::execl(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", filesConf.c_str(), nullptr);
    ::_exit(127);
  }
  // Polls every 50 ms for up to 30 s. If the child is reaped early, pid_ is set to -1 so the
  // destructor signals no stale pid. On a timeout pid_ is kept, so the destructor still stops the
  // server.
  const auto until = std::chrono::steady_clock::now() + 30s;
  while (!Accepts(port)) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      problem_ = "cupsd ended at its start:\n" + ErrorLog();
      return false;
    }
    if (std::chrono::steady_clock::now() > until) {
      problem_ = "cupsd does not answer on " + server_ + ":\n" + ErrorLog();
      return false;
    }
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// Sends SIGTERM and waits, so no cupsd outlives the test and no zombie is left.
PrivateCupsd::~PrivateCupsd() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

// Puts "-h server_" before the caller's arguments and also sets CUPS_SERVER. It returns the exit
// status with the text p.Err() gathered.
CommandResult PrivateCupsd::Tool(const std::string& name,
                                 const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {name, "-h", server_};
  argv.insert(argv.end(), args.begin(), args.end());
  Process p(FindProgram(name), argv, {ServerEnv()}, "/dev/null", true);
  const int status = p.Wait();
  return {status, p.Err()};
}

bool PrivateCupsd::AddQueue(const std::string& name, const std::string& deviceUri,
                            std::string& why) const {
  // -E enables the queue. why receives the tool's text whether the call succeeds or not.
  const CommandResult r = Tool("lpadmin", {"-p", name, "-v", deviceUri, "-E"});
  why = r.output;
  return r.status == 0;
}

// The error_code overloads keep a failure from throwing. exists follows the link, so a backend the
// system lacks leaves a dangling link and the method returns false.
bool PrivateCupsd::AddSystemBackend(const std::string& name) const {
  std::error_code ec;
  fs::create_symlink("/usr/lib/cups/backend/" + name, root_ + "/serverbin/backend/" + name, ec);
  return !ec && fs::exists(root_ + "/serverbin/backend/" + name);
}

std::string PrivateCupsd::ErrorLog() const {
  std::error_code ec;
  // Only the last 20000 bytes are kept: a 50000-byte log gives substr(30000).
  if (!fs::exists(root_ + "/log/error_log", ec)) return "(no log)";
  std::string log = ReadBytes(root_ + "/log/error_log");
  return log.size() > 20000 ? log.substr(log.size() - 20000) : log;
}

// Only root's server runs the backend as lp. Otherwise it runs as the test's user, who can already
// open the path, so nothing is changed.
void LetTheBackendUse(const std::string& path) {
  if (::geteuid() == 0) ::chmod(path.c_str(), 0666);
}

}  // namespace kelvora::testing
