// A real print job on the printer's port (a device or a print server), or sent to a CUPS queue:
// the writer thread, the pacing, the progress and the watchdog's texts on standard error;
// Ctrl+C cancels.
#include <signal.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <ostream>

#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/job_options.h"
#include "document/print_settings.h"
#include "platform/messages.h"
#include "platform/profile_keys.h"
#include "platform/text_util.h"
#include "print/job/print_start.h"
#include "print/job/text_mode_chinese.h"
#include "print/session/print_session.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_raster_canvas.h"

namespace kelvora {
namespace {

// Read by the signal handler: the session to cancel.
PrintSession* g_session = nullptr;
volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) {
  g_interrupted = 1;
  if (g_session != nullptr) g_session->Cancel();
}

// SIGINT and SIGTERM cancel the job for the life of this object. A standard error that nobody
// reads any more (print ... 2>&1 | head) must not end the job halfway through a command: SIGPIPE
// is ignored meanwhile, and the job goes on without its messages.
class InterruptCancels {
 public:
  explicit InterruptCancels(PrintSession& session) {
    g_interrupted = 0;
    g_session = &session;
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGINT, &sa, &oldInt_);
    ::sigaction(SIGTERM, &sa, &oldTerm_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &oldPipe_);
  }
  ~InterruptCancels() {
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
    ::sigaction(SIGPIPE, &oldPipe_, nullptr);
    g_session = nullptr;
  }
  bool Interrupted() const { return g_interrupted != 0; }

 private:
  struct sigaction oldInt_ {
  }, oldTerm_{}, oldPipe_{};
};

// Shows what the watchdog says about a buffer that takes long, that the data flows again after
// it, and the wait for a print server at the end; the routine start and end of every buffer
// stay quiet.
class CliLinkView : public LinkView {
 public:
  explicit CliLinkView(std::ostream& err) : err_(err) {}
  void ShowLinkIcon(LinkIcon) override {}
  void ShowLinkStatus(const std::string& text) override {
    if (text == Text(Msg::StatusWriteStarted) || text == Text(Msg::StatusSending)) {
      if (!last_.empty() && text == Text(Msg::StatusSending)) err_ << text << std::endl;
      last_.clear();
      return;
    }
    if (text == last_) return;
    last_ = text;
    err_ << text << std::endl;
  }

 private:
  std::ostream& err_;
  std::string last_;  // the stall last shown
};

bool IsPortName(const std::string& name) {
  for (int n = 1; n <= 5; ++n) {
    if (name == PortKey(n)) return true;
  }
  return false;
}

}  // namespace

int RunPrint(const Args& args, std::ostream& out, std::ostream& err) {
  CliOptions o;
  std::string error;
  std::vector<std::string> values = JobValueOptions();
  values.insert(values.end(), {"--port", "--device", "--queue", "--server"});
  std::vector<std::string> flags = JobFlags();
  flags.insert(flags.end(), {"--handshake", "--wait"});
  if (!o.Parse(args, values, flags, error) || o.Positional().size() != 1) {
    if (!error.empty()) err << "kelvora-cli print: " << error << '\n';
    PrintCommandHelp("print", err);
    return 2;
  }
  const std::optional<std::string> queue = o.Value("--queue");
  if (queue && (o.Value("--port") || o.Value("--device") || o.Has("--handshake"))) {
    err << "kelvora-cli print: --queue goes without --port, --device and --handshake (the "
           "queue's printer has its own)\n";
    return 2;
  }
  if ((o.Has("--wait") || o.Value("--server")) && !queue) {
    err << "kelvora-cli print: --wait and --server go with --queue NAME\n";
    return 2;
  }
  const std::string server = o.Value("--server").value_or("");
  if (o.Value("--server") && !ParseCupsServer(server)) {
    err << "kelvora-cli print: --server " << server
        << ": not a server (HOST, HOST:PORT, [IPv6]:PORT or a socket path)\n";
    return 2;
  }
  if (queue && queue->empty()) {
    err << "kelvora-cli print: --queue takes the name of a CUPS queue\n";
    return 2;
  }
  CliPrompt prompt(err);
  IniProfile documentProfile;
  LabelDocument doc(prompt, documentProfile);
  JobRequest request;
  if (int status = LoadJobRequest("print", o, doc, request, err)) return status;

  const IniProfile profile(DefaultProfilePath());
  if (!profile.Problem().empty()) err << profile.Problem() << '\n';
  LinkConfig config = ReadLinkConfig(profile);
  if (auto port = o.Value("--port")) {
    std::string name = Trim(*port);
    for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    if (!IsPortName(name)) {
      err << "kelvora-cli print: option --port takes LPT1, LPT2, LPT3, LPT4 or LPT5\n";
      return 2;
    }
    config.portName = name;
    config.devicePath = ReadPortDevice(profile, name);
  }
  if (auto device = o.Value("--device")) config.devicePath = *device;
  if (o.Has("--handshake")) config.handshake = true;
  CliJobDialog dialog(err, request, true);
  // Chinese in text mode: --answer yes prints in graphic mode (at its pace), no leaves it out.
  if (!AskTextModeChinese(doc.Pages(), request.settings, dialog)) return 1;
  const bool graphic = request.settings.printMode == PrintMode::Graphic;
  config.textMode = !graphic;

  // The link's state goes to standard error as the events come.
  CliLinkView linkView(err);
  JobDialogListener listener(dialog, &linkView);
  SessionSetup setup;
  setup.config = config;
  // The job goes to the queue named here; a profile naming a queue is the window's business.
  setup.config.queue = queue.value_or("");
  setup.config.server = queue ? server : "";
  setup.queueTitle = std::filesystem::path(o.Positional()[0]).filename().string();
  setup.followQueue = o.Has("--wait");
  PrintSession session(setup, listener);
  QueueLink* queueLink = session.Queue();
  // The job id as soon as the queue has it, for lpstat and cancel.
  if (queueLink != nullptr) {
    queueLink->SetAcceptedHook(
        [&out, name = *queue](int id) { out << name << "-" << id << std::endl; });
  }
  if (graphic) EnsureGuiApplication();
  PrintJob& job =
      session.SetPrintJob(doc.Pages(), request.settings, {request.screenDpi, request.screenDpi},
                          graphic ? QtCanvasMaker() : CanvasMaker());
  const JobFields& f = job.Fields();
  LinkConfig shown = config;
  if (queue) {
    shown.queue = *queue;
    shown.server = server;
  }
  err << Text(Msg::JobLabelMode) << f.printMode << "  " << Text(Msg::JobLabelMaterial) << f.material
      << "  " << Text(Msg::JobLabelDiameter) << f.diameter << "  " << Text(Msg::JobLabelTotalCopies)
      << f.totalCopies << "  " << Text(Msg::JobLabelDestination) << LinkDestinationText(shown)
      << std::endl;

  StartedJob started;
  bool interrupted = false;
  {
    InterruptCancels cancels(session);
    started = session.Run();
    interrupted = cancels.Interrupted();
  }
  if (!started.portOpened) return interrupted ? 130 : 1;
  if (queueLink != nullptr) {
    if (interrupted) return 130;
    if (queueLink->Failed() || started.result != Sent::Written) return 1;
    if (o.Has("--wait")) return queueLink->State().state == QueueJobState::Completed ? 0 : 1;
    return 0;
  }
  const bool printed = started.outcome.end == JobEnd::Printed;
  if (!printed) err << CommandTallyText(session.Port()->Tally()) << std::endl;
  err << JobOutcomeText(started.outcome) << std::endl;
  if (interrupted) return 130;
  return printed ? 0 : 1;
}

}  // namespace kelvora
