// One CUPS job on the printer: the job's data checked, then sent command by command through the
// printer link, with the pace and the watchdog of a print job of the program itself. Like CUPS's
// own backends it waits for a printer that is busy, absent or not ready, and for one that goes
// away during the job, rather than giving the job back to the queue.
#include <cups/backend.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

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
#include "document/print_settings.h"
#include "platform/messages.h"
#include "print/job/print_start.h"
#include "print/job/text_mode_chinese.h"
#include "print/link/printer_link.h"
#include "print/session/print_session.h"
#include "print/stream/decode_file.h"
#include "print/stream/stream_replay.h"
#include "print/stream/stream_shape.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_raster_canvas.h"

namespace kelvora {
namespace {

constexpr char kNotAJob[] =
    "the job is neither a Kelvora label project file nor a Kelvora printer stream";

// Read by the signal handler.
volatile std::sig_atomic_t g_cancelled = 0;
PrintSession* g_session = nullptr;

void OnTerminate(int) {
  g_cancelled = 1;
  if (g_session != nullptr) g_session->Cancel();
}

// A cancelled CUPS job gets SIGTERM: the job ends after the label under way. Nobody reading the
// messages any more must not end it halfway through a label.
void InstallSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnTerminate;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

// The session a SIGTERM cancels while it lives.
struct SessionUse {
  explicit SessionUse(PrintSession& session) {
    g_session = &session;
    if (g_cancelled) session.Cancel();
  }
  ~SessionUse() { g_session = nullptr; }
};

// The session of every job: the link waits for its port, and a port that will not open is
// told as an administrator needs it.
SessionSetup BackendSetup(const LinkConfig& config) {
  SessionSetup setup;
  setup.config = config;
  setup.start.reader = PortReader::Backend;
  return setup;
}

// What CUPS gets at the end. A port that will not open (not a device, not for user lp, a host
// nobody knows) stops the queue, its reason in the ERROR lines before; a printer left inside a
// label stops it too, so that the next job does not print as the rest of that label.
BackendExit Finish(std::ostream& err, const StartedJob& started, const PrinterLink& link) {
  if (!started.portOpened) return g_cancelled ? BackendExit::Ok : BackendExit::Stop;
  CupsLine(err, "DEBUG:", std::to_string(link.Tally().totalBytes) + " bytes sent");
  const JobOutcome& o = started.outcome;
  if (o.partial) {
    CupsLines(err, "ERROR:", JobOutcomeText(o));
    return BackendExit::Stop;
  }
  CupsLine(err, o.end == JobEnd::Stopped ? "ERROR:" : "INFO:", JobOutcomeText(o));
  if (o.end == JobEnd::Printed || o.end == JobEnd::Cancelled) return BackendExit::Ok;
  return BackendExit::Failed;
}

// A label project file, turned into its stream exactly as kelvora-cli stream does, in rounds of
// at most 10 copies.
BackendExit PrintLabelFile(const std::string& path, const std::string& cupsOptions, int copies,
                           LinkConfig config, std::ostream& err) {
  std::vector<int> rounds = CopyRounds(copies);
  std::vector<std::string> notes;
  std::string error;
  const auto args = StreamOptionsOf(cupsOptions, rounds.front(), notes, error);
  if (!args) {
    CupsLine(err, "ERROR:", "job option " + error);
    return BackendExit::Cancel;
  }
  for (const std::string& n : notes) CupsLine(err, "WARNING:", n);
  std::vector<std::string> all = *args;
  all.push_back(path);
  CliOptions o;
  std::vector<std::string> values = JobValueOptions();
  if (!o.Parse(all, values, JobFlags(), error)) {
    CupsLine(err, "ERROR:", "job options: " + error);
    return BackendExit::Cancel;
  }
  std::ostringstream messages;
  CliPrompt prompt(messages);
  IniProfile documentProfile;
  LabelDocument doc(prompt, documentProfile);
  JobRequest request;
  const int status = LoadJobRequest("backend", o, doc, request, messages);
  if (status != 0) {
    CupsLines(err, "ERROR:", messages.str());
    return BackendExit::Cancel;
  }
  BackendJobDialog dialog(err, request);
  // Chinese in text mode: the job's answer (yes) prints it in graphic mode, at its pace.
  if (!AskTextModeChinese(doc.Pages(), request.settings, dialog)) return BackendExit::Cancel;
  const PrintSettings& asked = request.settings;
  config.textMode = asked.printMode == PrintMode::Text;
  // Data alone prints nothing: its copies are the print command's, which it does not send.
  if (config.textMode && asked.dataOnly) rounds = {rounds.front()};
  // Each round as a job of its own: from the second on, a text job empties the printer's store
  // first (it still holds the pages it printed), and a graphic one has nothing to clear.
  std::vector<PrintSettings> settings;
  for (size_t r = 0; r < rounds.size(); ++r) {
    PrintSettings s = asked;
    s.copies = rounds[r];
    if (r > 0) s.clearPrinter = config.textMode;
    settings.push_back(s);
  }
  if (rounds.size() > 1) {
    CupsLine(err, "INFO:",
             std::to_string(copies) + " copies, sent in " + std::to_string(rounds.size()) +
                 " rounds of at most 10 (the most one job prints)");
  }
  BackendLinkHost host(err);
  JobDialogListener listener(dialog, &host);
  PrintSession session(BackendSetup(config), listener);
  SessionUse use(session);
  JobLink& link = session.Link();
  if (!config.textMode) EnsureGuiApplication();
  auto makeJob = [&](const PrintSettings& s) {
    auto job = std::make_unique<PrintJob>(doc.Pages(), s, link, session.Questions());
    if (!config.textMode) {
      job->SetScreenDpi({request.screenDpi, request.screenDpi});
      job->SetCanvasMaker(QtCanvasMaker());
    }
    return job;
  };
  JobCount total{!config.textMode, 0, 0};
  for (const PrintSettings& s : settings) total.total += makeJob(s)->PlannedUnits();
  int64_t before = 0;
  auto run = [&](JobLink&) -> Sent {
    int first = 1;
    for (size_t r = 0; r < settings.size(); ++r) {
      if (settings.size() > 1) {
        CupsLine(err, "INFO:",
                 "round " + std::to_string(r + 1) + " of " + std::to_string(settings.size()) +
                     ": copies " + std::to_string(first) + " to " +
                     std::to_string(first + rounds[r] - 1));
      }
      first += rounds[r];
      const auto job = makeJob(settings[r]);
      dialog.SetRound(before, total.total);
      const Sent result = job->Run();
      before += job->Count().sent;
      total.sent = before;
      if (result != Sent::Written || link.IsCancelled()) return result;
    }
    return Sent::Written;
  };
  session.SetCommands(run, [&] { return total; });
  const StartedJob started = session.Run();
  return Finish(err, started, *session.Port());
}

// A printer stream: checked whole first, so that a file of anything else never reaches the
// printer, then sent `copies` times, command by command, each label and text page whole.
BackendExit PrintStream(const std::string& path, int copies, LinkConfig config, std::ostream& err) {
  const int check = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (check < 0) {
    CupsLine(err, "ERROR:", "cannot read the job");
    return BackendExit::Failed;
  }
  StreamShape shape;
  bool graphic = false;
  const DecodeReadResult read = DecodeFromDescriptor(check, [&](const DecodedCommand& c) {
    graphic = graphic || c.kind == DecodedCommand::Kind::Raster;
    return shape.Take(c) && !g_cancelled;
  });
  ::close(check);
  if (g_cancelled) return BackendExit::Ok;
  if (read == DecodeReadResult::ReadError) {
    CupsLine(err, "ERROR:", "cannot read the job");
    return BackendExit::Failed;
  }
  if (!shape.Finish()) {
    CupsLine(err, "ERROR:", std::string(kNotAJob) + " (" + shape.Problem() + ")");
    return BackendExit::Cancel;
  }

  config.textMode = !graphic;
  JobRequest request;
  BackendJobDialog dialog(err, request);
  BackendLinkHost host(err);
  JobDialogListener listener(dialog, &host);
  PrintSession session(BackendSetup(config), listener);
  SessionUse use(session);
  JobCount count{graphic, 0, (graphic ? shape.Labels() : shape.Pages()) * copies};
  dialog.SetRound(0, count.total);
  auto send = [&](JobLink& link) -> Sent {
    for (int copy = 0; copy < copies; ++copy) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return Sent::Stop;
      StreamReplay replay(link);
      StreamShape sent;
      const int64_t before = count.sent;
      const DecodeReadResult r = DecodeFromDescriptor(fd, [&](const DecodedCommand& c) {
        if (link.IsCancelled() || replay.Send(c) != Sent::Written) return false;
        sent.Take(c);
        const int64_t now = before + (graphic ? sent.Labels() : sent.Pages());
        if (now != count.sent) {
          count.sent = now;
          session.Questions().ShowUnitsSent(count);
        }
        return true;
      });
      ::close(fd);
      if (r != DecodeReadResult::Ended) return Sent::Stop;
    }
    return Sent::Written;
  };
  session.SetCommands(send, [&] { return count; });
  const StartedJob started = session.Run();
  return Finish(err, started, *session.Port());
}

}  // namespace

BackendExit RunBackend(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc == 1) {
    ListBackendDevices(out);
    return BackendExit::Ok;
  }
  if (argc < 6 || argc > 7) {
    err << "Usage: " << BACKEND_SCHEME << " job-id user title copies options [file]" << std::endl;
    return BackendExit::Failed;
  }
  InstallSignals();
  const char* uri = cupsBackendDeviceURI(argv);
  std::string error;
  const std::optional<BackendDevice> device = ParseBackendUri(uri ? uri : "", error);
  if (!device) {
    CupsLine(err, "ERROR:", error);
    return BackendExit::Stop;
  }
  // CUPS gives the copies to the backend only with a file; from standard input a filter has
  // made them already.
  for (const std::string& note : device->notes) CupsLine(err, "WARNING:", note);
  const std::optional<int> asked = ParseCopies(argv[4], error);
  if (!asked) {
    CupsLine(err, "ERROR:", error);
    return BackendExit::Cancel;
  }
  const int copies = argc == 7 ? *asked : 1;
  LinkConfig config;
  config.portName = BACKEND_SCHEME;
  config.devicePath = device->port;
  config.sleepTime = device->sleepTime;
  config.handshake = device->handshake;
  config.waitForPort = true;
  config.timings.portRetry = std::chrono::seconds(device->retrySeconds);
  CupsLine(err, "DEBUG:",
           "port " + device->port +
               (device->handshake ? ", handshake"
                                  : ", pause " + std::to_string(device->sleepTime) + " ms"));

  JobFile data;
  if (argc == 7) {
    data.UsePath(argv[6]);
  } else {
    const char* tmp = std::getenv("TMPDIR");
    if (!data.CopyFrom(0, tmp != nullptr && *tmp ? tmp : "/tmp", g_cancelled, error)) {
      if (g_cancelled) return BackendExit::Ok;
      CupsLine(err, "ERROR:", error);
      return BackendExit::Failed;
    }
  }
  switch (ClassifyJob(data.Path())) {
    case JobKind::Unreadable:
      CupsLine(err, "ERROR:", "cannot read the job");
      return BackendExit::Failed;
    case JobKind::Empty:
      CupsLine(err, "INFO:", "nothing to print");
      return BackendExit::Ok;
    case JobKind::Foreign:
      CupsLine(err, "ERROR:", kNotAJob);
      return BackendExit::Cancel;
    case JobKind::LabelFile:
      CupsLine(err, "DEBUG:", "a label project file");
      return PrintLabelFile(data.Path(), argv[5], copies, config, err);
    case JobKind::Stream:
      CupsLine(err, "DEBUG:", "a printer stream");
      return PrintStream(data.Path(), copies, config, err);
  }
  return BackendExit::Failed;
}

}  // namespace kelvora
