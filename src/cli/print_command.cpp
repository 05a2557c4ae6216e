// A real print job on the printer's port: the writer thread, the pacing, the progress and the
// watchdog's texts on standard error; Ctrl+C cancels.
#include <signal.h>

#include <csignal>
#include <ostream>

#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/job_options.h"
#include "platform/profile_keys.h"
#include "platform/text_util.h"
#include "print/headless_link_host.h"
#include "print/link_messages.h"
#include "print/print_start.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_raster_canvas.h"

namespace kelvora {
namespace {

// Read by the signal handler: the link to cancel and the host to wake.
PrinterLink* g_link = nullptr;
const HeadlessLinkHost* g_host = nullptr;
volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) {
  g_interrupted = 1;
  if (g_link != nullptr) g_link->Cancel();
  if (g_host != nullptr) g_host->Wake();
}

// SIGINT and SIGTERM cancel the job for the life of this object.
class InterruptCancels {
 public:
  InterruptCancels(PrinterLink& link, const HeadlessLinkHost& host) {
    g_interrupted = 0;
    g_link = &link;
    g_host = &host;
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGINT, &sa, &oldInt_);
    ::sigaction(SIGTERM, &sa, &oldTerm_);
  }
  ~InterruptCancels() {
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
    g_link = nullptr;
    g_host = nullptr;
  }
  bool Interrupted() const { return g_interrupted != 0; }

 private:
  struct sigaction oldInt_ {
  }, oldTerm_{};
};

// Shows what the watchdog says about a buffer that takes long, and that it got through after
// all; the routine start and end of every buffer stay quiet.
class CliLinkHost : public HeadlessLinkHost {
 public:
  explicit CliLinkHost(std::ostream& err) : err_(err) {}
  void ShowLinkStatus(const std::string& text) override {
    HeadlessLinkHost::ShowLinkStatus(text);
    if (text.rfind(STATUS_WRITE_DONE, 0) == 0) {
      if (!last_.empty()) err_ << text << std::endl;
      last_.clear();
      return;
    }
    if (text == STATUS_WRITE_STARTED || text == STATUS_SENDING || text == last_) return;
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

int RunPrint(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  CliOptions o;
  std::string error;
  std::vector<std::string> values = JobValueOptions();
  values.insert(values.end(), {"--port", "--device"});
  if (!o.Parse(args, values, JobFlags(), error) || o.Positional().size() != 1) {
    if (!error.empty()) err << "kelvora-cli print: " << error << '\n';
    PrintCommandHelp("print", err);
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
  const bool graphic = request.settings.m_nPrintMode == PRINTMODE_GRAPHIC;
  config.textMode = !graphic;

  CliJobDialog dialog(err, request, true);
  CliLinkHost host(err);
  PrinterLink link(config, dialog, host);
  PrintJob job(doc.Pages(), request.settings, link, dialog);
  if (graphic) {
    EnsureGuiApplication();
    job.SetScreenDpi({request.screenDpi, request.screenDpi});
    job.SetCanvasMaker(QtCanvasMaker());
  }
  const JobFields& f = job.Fields();
  err << JOB_LABEL_MODE << f.printMode << "  " << JOB_LABEL_MATERIAL << f.material << "  "
      << JOB_LABEL_DIAMETER << f.diameter << "  " << JOB_LABEL_TOTAL_COPIES << f.totalCopies << "  "
      << config.portName << " = " << config.devicePath << std::endl;

  StartedJob started;
  bool interrupted = false;
  {
    InterruptCancels cancels(link, host);
    started = StartPrintJob(link, job, dialog);
    interrupted = cancels.Interrupted();
  }
  if (!started.portOpened) {
    if (!started.portDetail.empty()) err << started.portDetail << '\n';
    return interrupted ? 130 : 1;
  }
  if (interrupted || link.Failed() || started.result != 0) {
    err << CommandTallyText(link.Tally()) << std::endl;
  }
  if (interrupted) return 130;
  return link.Failed() || started.result != 0 ? 1 : 0;
}

}  // namespace kelvora
