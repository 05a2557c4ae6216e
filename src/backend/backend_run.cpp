// One CUPS job on the printer: the job's data checked, then sent command by command through the
// printer link, with the pace and the watchdog of a print job of the program itself.
#include <cups/backend.h>
#include <signal.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "backend/backend.h"
#include "backend/backend_device.h"
#include "backend/backend_job.h"
#include "backend/backend_messages.h"
#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "document/label_document.h"
#include "platform/messages.h"
#include "print/job/print_start.h"
#include "print/job/text_mode_chinese.h"
#include "print/link/printer_link.h"
#include "print/stream/decode_file.h"
#include "print/stream/stream_replay.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_raster_canvas.h"

namespace kelvora {
namespace {

constexpr char kNotAJob[] =
    "the job is neither a Kelvora label project file nor a Kelvora printer stream";

// Read by the signal handler.
volatile std::sig_atomic_t g_cancelled = 0;
PrinterLink* g_link = nullptr;
const HeadlessLinkHost* g_host = nullptr;

void OnTerminate(int) {
  g_cancelled = 1;
  if (g_link != nullptr) g_link->Cancel();
  if (g_host != nullptr) g_host->Wake();
}

// A cancelled CUPS job gets SIGTERM: the job ends at the next command boundary. Nobody reading
// the messages any more must not end it halfway through a command.
void InstallSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnTerminate;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

// Which code CUPS gets for a port that did not open.
int ExitForPort(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case 0:  // not a character device: the queue names the wrong port
      return BACKEND_STOP;
    default:
      return BACKEND_RETRY;  // busy, unplugged, switched off, unreachable
  }
}

// Every line of `text` as a CUPS message.
void ForwardLines(std::ostream& err, const char* prefix, const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) CupsLine(err, prefix, line);
  }
}

struct LinkUse {
  LinkUse(PrinterLink& link, const HeadlessLinkHost& host) {
    g_link = &link;
    g_host = &host;
    if (g_cancelled) link.Cancel();
  }
  ~LinkUse() {
    g_link = nullptr;
    g_host = nullptr;
  }
};

int Finish(std::ostream& err, const StartedJob& started, const PrinterLink& link) {
  if (!started.portOpened) return ExitForPort(started.portErrno);
  CupsLine(err, "DEBUG:", std::to_string(link.Tally().totalBytes) + " bytes sent");
  if (g_cancelled) {
    CupsLine(err, "DEBUG:", "cancelled; " + CommandTallyText(link.Tally()));
    return BACKEND_OK;
  }
  if (link.Failed()) return BACKEND_RETRY;
  return started.result == 0 ? BACKEND_OK : BACKEND_FAILED;
}

// A label project file, turned into its stream exactly as kelvora-cli stream does.
int PrintLabelFile(const std::string& path, const std::string& cupsOptions, int copies,
                   LinkConfig config, std::ostream& err) {
  std::vector<std::string> notes;
  std::string error;
  const auto args = StreamOptionsOf(cupsOptions, copies, notes, error);
  if (!args) {
    CupsLine(err, "ERROR:", "job option " + error);
    return BACKEND_CANCEL;
  }
  for (const std::string& n : notes) CupsLine(err, "WARNING:", n);
  std::vector<std::string> all = *args;
  all.push_back(path);
  CliOptions o;
  std::vector<std::string> values = JobValueOptions();
  if (!o.Parse(all, values, JobFlags(), error)) {
    CupsLine(err, "ERROR:", "job options: " + error);
    return BACKEND_CANCEL;
  }
  std::ostringstream messages;
  CliPrompt prompt(messages);
  IniProfile documentProfile;
  LabelDocument doc(prompt, documentProfile);
  JobRequest request;
  const int status = LoadJobRequest("backend", o, doc, request, messages);
  if (status != 0) {
    ForwardLines(err, "ERROR:", messages.str());
    return BACKEND_CANCEL;
  }
  BackendJobDialog dialog(err, request);
  // Chinese in text mode: the job's answer (yes) prints it in graphic mode, at its pace.
  if (!AskTextModeChinese(doc.Pages(), request.settings, dialog)) return BACKEND_CANCEL;
  config.textMode = request.settings.m_nPrintMode == PRINTMODE_TEXT;
  BackendLinkHost host(err);
  PrinterLink link(config, dialog, host);
  LinkUse use(link, host);
  PrintJob job(doc.Pages(), request.settings, link, dialog);
  if (!config.textMode) {
    EnsureGuiApplication();
    job.SetScreenDpi({request.screenDpi, request.screenDpi});
    job.SetCanvasMaker(QtCanvasMaker());
  }
  const StartedJob started = StartPrintJob(link, job, dialog, config.timings.openSettle);
  return Finish(err, started, link);
}

// A printer stream: checked whole first, so that a file of anything else never reaches the
// printer, then sent `copies` times, command by command.
int PrintStream(const std::string& path, int copies, LinkConfig config, std::ostream& err) {
  struct stat st {};
  const int check = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (check < 0 || ::fstat(check, &st) != 0) {
    if (check >= 0) ::close(check);
    CupsLine(err, "ERROR:", "cannot read the job");
    return BACKEND_FAILED;
  }
  size_t firstError = 0;
  bool bad = false, graphic = false;
  const DecodeReadResult read = DecodeFromDescriptor(check, [&](const DecodedCommand& c) {
    if (c.kind == DecodedCommand::Kind::Error) {
      bad = true;
      firstError = c.offset;
      return false;
    }
    graphic = graphic || c.kind == DecodedCommand::Kind::Raster;
    return !g_cancelled;
  });
  ::close(check);
  if (g_cancelled) return BACKEND_OK;
  if (read == DecodeReadResult::ReadError) {
    CupsLine(err, "ERROR:", "cannot read the job");
    return BACKEND_FAILED;
  }
  if (bad) {
    CupsLine(err, "ERROR:",
             std::string(kNotAJob) + " (bytes at offset " + std::to_string(firstError) +
                 " are no printer command)");
    return BACKEND_CANCEL;
  }

  config.textMode = !graphic;
  JobRequest request;
  BackendJobDialog dialog(err, request);
  BackendLinkHost host(err);
  PrinterLink link(config, dialog, host);
  LinkUse use(link, host);
  const uint64_t total = static_cast<uint64_t>(st.st_size) * static_cast<uint64_t>(copies);
  int percent = -1;
  auto send = [&]() -> int {
    for (int copy = 0; copy < copies; ++copy) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return 1;
      const uint64_t before = static_cast<uint64_t>(st.st_size) * static_cast<uint64_t>(copy);
      const DecodeReadResult r = DecodeFromDescriptor(fd, [&](const DecodedCommand& c) {
        if (SendDecodedCommand(link, c) != 0) return false;
        if (total > 0)
          ReportProgress(err, static_cast<int>(100 * (before + c.offset) / total), percent);
        return true;
      });
      ::close(fd);
      if (r != DecodeReadResult::Ended) return 1;
    }
    ReportProgress(err, 100, percent);
    return 0;
  };
  const StartedJob started = StartLinkJob(link, send, dialog, config.timings.openSettle);
  return Finish(err, started, link);
}

}  // namespace

int RunBackend(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc == 1) {
    ListBackendDevices(out);
    return BACKEND_OK;
  }
  if (argc < 6 || argc > 7) {
    err << "Usage: " << BACKEND_SCHEME << " job-id user title copies options [file]" << std::endl;
    return BACKEND_FAILED;
  }
  InstallSignals();
  const char* uri = cupsBackendDeviceURI(argv);
  std::string error;
  const std::optional<BackendDevice> device = ParseBackendUri(uri ? uri : "", error);
  if (!device) {
    CupsLine(err, "ERROR:", error);
    return BACKEND_STOP;
  }
  LinkConfig config;
  config.portName = BACKEND_SCHEME;
  config.devicePath = device->port;
  config.sleepTime = device->sleepTime;
  config.handshake = device->handshake;
  CupsLine(err, "DEBUG:",
           "port " + device->port +
               (device->handshake ? ", handshake"
                                  : ", pause " + std::to_string(device->sleepTime) + " ms"));

  // CUPS gives the copies to the backend only with a file; from standard input a filter has
  // made them already.
  const int copies = argc == 7 ? std::max(1, std::atoi(argv[4])) : 1;
  JobFile data;
  if (argc == 7) {
    data.UsePath(argv[6]);
  } else {
    const char* tmp = std::getenv("TMPDIR");
    if (!data.CopyFrom(0, tmp != nullptr && *tmp ? tmp : "/tmp", g_cancelled, error)) {
      if (g_cancelled) return BACKEND_OK;
      CupsLine(err, "ERROR:", error);
      return BACKEND_FAILED;
    }
  }
  switch (ClassifyJob(data.Path())) {
    case JobKind::Unreadable:
      CupsLine(err, "ERROR:", "cannot read the job");
      return BACKEND_FAILED;
    case JobKind::Empty:
      CupsLine(err, "INFO:", "nothing to print");
      return BACKEND_OK;
    case JobKind::Foreign:
      CupsLine(err, "ERROR:", kNotAJob);
      return BACKEND_CANCEL;
    case JobKind::LabelFile:
      CupsLine(err, "DEBUG:", "a label project file");
      return PrintLabelFile(data.Path(), argv[5], copies, config, err);
    case JobKind::Stream:
      CupsLine(err, "DEBUG:", "a printer stream");
      return PrintStream(data.Path(), copies, config, err);
  }
  return BACKEND_FAILED;
}

}  // namespace kelvora
