// A label through the printer application against the same label through kelvora-cli print,
// both as users run them: the marker is a pseudo-terminal that takes every byte at once, the pace
// is the printer's handshake. A server job is timed from its Print-Job request to the moment
// Get-Job-Attributes says it is completed; a kelvora-cli job from the start of the process to its
// end. Memory: the server's resident size after the jobs, and the largest kelvora-cli process.
#include <benchmark/benchmark.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "qtplatform/gui_app.h"
#include "reading_pty.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using bench::ReadingPty;

// Runs a program to its end; its exit status, and its peak resident size in `peakMB`.
int Run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
        double* peakMB = nullptr) {
  // The child sets its environment, silences its output and execs the program. The parent blocks
  // in wait4, which also returns that child's resource usage.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // putenv keeps the pointer, not a copy. The strings stay valid in the child's copy of memory
    // until execv copies the environment.
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    // execv wants a null-terminated array of non-const pointers. The casts only satisfy that
    // signature. If execv returns, the child exits with 127, which the caller sees as a failure.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  // On Linux ru_maxrss is in KiB, so 51200 becomes 50.0 MiB.
  if (peakMB != nullptr) *peakMB = usage.ru_maxrss / 1024.0;
  // A child ended by a signal gives -1 instead of an exit status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The address has port 0, so bind lets the kernel choose a free loopback port, and getsockname
// reads it back. The socket is closed so the server can bind that port.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// Returns the kB figure after `field` in /proc/<pid>/status, converted to MiB. For example,
// "VmRSS:   20480 kB" gives 20.0, because stod skips the spaces and stops at " kB". It returns 0
// if the field isn't found.
double ResidentMB(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
  }
  return 0;
}

// One server with one printer on the pseudo-terminal, the files of the label, for the whole run.
struct Setup {
  Setup() {
    // The directory name includes the process id, so two runs never share state, spool or label
    // files.
    dir = std::filesystem::temp_directory_path() / ("kelvora-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The server and every tool started with `env` keep their state and configuration under the
    // same temporary directory.
    env = {"SNAP_COMMON=" + dir.string(), "HOME=" + dir.string(),
           "XDG_CONFIG_HOME=" + dir.string()};
    port = FreePort();
    // The port is picked before the fork, so the parent knows where to connect while the child
    // execs the server on it.
    server = ::fork();
    if (server == 0) {
      for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
      const std::string portOption = "server-port=" + std::to_string(port);
      const std::string state = "state-file=" + (dir / "state").string();
      const std::string spool = "spool-directory=" + (dir / "spool").string();
      ::execl(KELVORA_PRINTER_PATH, "kelvora-printer", "server", "-o", portOption.c_str(), "-o",
              "listen-hostname=127.0.0.1", "-o", state.c_str(), "-o", spool.c_str(), nullptr);
      ::_exit(127);
    }
    // Waits up to 600 × 50 ms = 30 s for the server to accept connections. The printer can only be
    // added once it is listening.
    for (int i = 0; i < 600 && !Accepts(); ++i) std::this_thread::sleep_for(50ms);
    // Registers printer "marker" with the pseudo-terminal as its device. Turning on the handshake
    // matches the --handshake given to kelvora-cli in BM_CliPrint.
    Run({KELVORA_PRINTER_PATH, "add", "-d", "marker", "-m", "kelvora_marker", "-v",
         "kelvora:" + pty.Slave()},
        env);
    Run({KELVORA_PRINTER_PATH, "modify", "-d", "marker", "-o", "kelvora-handshake=true"}, env);
    // Measured after the printer is configured and before any job, as the baseline for the
    // reports.
    startMB = ResidentMB(server, "VmRSS:");
    uri = "ipp://127.0.0.1:" + std::to_string(port) + "/ipp/print/marker";

    // The label: 30 mm of "CABLE-0123" in a square frame, graphic mode; as a picture, the same
    // 30 x 6.5 mm at 300 dots per inch.
    const std::string json = (dir / "label.json").string();
    std::ofstream(json) << R"({"material":0,"diameter":5,"printMode":0,"pages":[)"
                        << R"({"content":"CABLE-0123","font":"0,Arial,8,b,3mm全","frame":"方框",)"
                        << R"("length":"居中,30"}]})";
    lab = (dir / "label.lab").string();
    Run({KELVORA_CLI_PATH, "build", json, "-o", lab});
    // A Qt GUI application must exist before QPainter can draw text.
    EnsureGuiApplication();
    // 30 mm at 300 dpi is 30 / 25.4 × 300 ≈ 354 px, and 6.5 mm is ≈ 76.8, so 77 px.
    QImage image(354, 77, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawRect(10, 10, 330, 56);
    p.drawText(QRect(10, 10, 330, 56), Qt::AlignCenter, "CABLE-0123");
    p.end();
    // 300 dots per inch is 300 / 0.0254 ≈ 11811 dots per metre. The PNG records it, so its
    // physical size is 30 × 6.5 mm.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    png = (dir / "label.png").string();
    image.save(QString::fromStdString(png), "PNG");
  }
  // Stops and reaps the server. Using the error_code form means a failed removal doesn't throw
  // during teardown.
  ~Setup() {
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A successful connect means the server is already listening on `port`.
  bool Accepts() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
  }

  // One job through the server, from its request to its completion.
  bool PrintThroughServer(const std::string& file, const char* format) {
    // Blocking connection with a 30000 ms timeout. If there is no connection, the job counts as
    // not completed.
    http_t* http = httpConnect2("127.0.0.1", port, nullptr, AF_INET, HTTP_ENCRYPTION_IF_REQUESTED,
                                1, 30000, nullptr);
    if (http == nullptr) return false;
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 "bench");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, format);
    // Sends the file as the job's document. If the response holds no positive job-id, the polling
    // loop never runs and the result is false.
    ipp_t* response = cupsDoFileRequest(http, request, "/ipp/print/marker", file.c_str());
    const int job = ippGetInteger(ippFindAttribute(response, "job-id", IPP_TAG_INTEGER), 0);
    ippDelete(response);
    bool done = false;
    while (job > 0) {
      ipp_t* get = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
      ippAddString(get, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
      ippAddInteger(get, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
      ippAddString(get, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                   "job-state");
      ipp_t* r = cupsDoRequest(http, get, "/ipp/print/marker");
      const int state = ippGetInteger(ippFindAttribute(r, "job-state", IPP_TAG_ENUM), 0);
      ippDelete(r);
      // The IPP states canceled (7), aborted (8) and completed (9) are final. 0 means no state was
      // read. Only completed counts as success. Any other state is polled again after 2 ms.
      if (state >= IPP_JSTATE_CANCELED || state == 0) {
        done = state == IPP_JSTATE_COMPLETED;
        break;
      }
      std::this_thread::sleep_for(2ms);
    }
    httpClose(http);
    return done;
  }

  std::filesystem::path dir;
  std::vector<std::string> env;
  // Members are built before the constructor body runs, so the pseudo-terminal and its reader
  // already exist when pty.Slave() is passed to "add".
  ReadingPty pty;
  int port = 0;
  pid_t server = -1;
  double startMB = 0;  // the server's resident size before its first job
  std::string uri, lab, png;
};

// A function-local static: one server is started on first use, shared by all three benchmarks, and
// stopped at program exit.
Setup& TheSetup() {
  static Setup setup;
  return setup;
}

// The server's resident size now and at its peak.
void ReportServer(benchmark::State& state) {
  Setup& s = TheSetup();
  state.counters["server_start_MB"] = s.startMB;
  state.counters["server_rss_MB"] = ResidentMB(s.server, "VmRSS:");
  // VmHWM is the server's highest resident size so far, and VmRSS its current one.
  state.counters["server_peak_MB"] = ResidentMB(s.server, "VmHWM:");
}

void BM_ServerPngLabel(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    const auto start = Clock::now();
    // Manual time covers only the request and the polling until completion. The server and its
    // files are set up outside it.
    if (!s.PrintThroughServer(s.png, "image/png")) state.SkipWithError("the job did not complete");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  ReportServer(state);
}

void BM_ServerLabFile(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!s.PrintThroughServer(s.lab, "application/x-kelvora-project")) {
      state.SkipWithError("the job did not complete");
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  ReportServer(state);
}

// An empty `env` adds nothing, so kelvora-cli inherits this process's environment. The reported
// peak is the largest of the ten runs.
void BM_CliPrint(benchmark::State& state) {
  Setup& s = TheSetup();
  double peak = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    double mb = 0;
    if (Run({KELVORA_CLI_PATH, "print", s.lab, "--device", s.pty.Slave(), "--handshake"}, {},
            &mb) != 0) {
      state.SkipWithError("kelvora-cli print failed");
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    peak = std::max(peak, mb);
  }
  state.counters["cli_peak_MB"] = peak;
}

// Each benchmark runs ten jobs, timed by SetIterationTime instead of wall time.
BENCHMARK(BM_ServerPngLabel)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerLabFile)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliPrint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
