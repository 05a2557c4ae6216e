#include "printer/printer_app.h"

#include <pappl/pappl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/backend_job.h"
#include "platform/language.h"
#include "printer/marker_device.h"
#include "printer/marker_driver.h"
#include "printer/marker_jobs.h"
#include "printer/remote_login.h"
#include "printer/server_options.h"
#include "printer/web_strings.h"
#include "qtplatform/gui_app.h"

namespace kelvora {
namespace {

// Whether this run is the server: only the server listens, keeps state and draws labels (the
// other sub-commands make a system too, to list the drivers).
bool g_serving = false;
// The state file, for the save callback (it lives as long as the system).
std::string g_stateFile;

// PAPPL's web page fails on a missing footer: there is always one.
constexpr char kFooter[] = "Kelvora";

const char* DetectFormat(const unsigned char* header, size_t size, void* data) {
  (void)data;
  switch (ClassifyJobHead(std::string_view(reinterpret_cast<const char*>(header), size))) {
    case JobKind::LabelFile:
      return LABEL_FILE_FORMAT;
    case JobKind::Stream:
      return STREAM_FORMAT;
    default:
      return nullptr;  // PAPPL's own detection (PNG, JPEG, PWG raster, ...)
  }
}

void CreatePrinter(pappl_printer_t* printer, void* data) {
  (void)data;
  // The finished jobs stay to be looked up on the web page and with Get-Jobs.
  papplPrinterSetMaxCompletedJobs(printer, 100);
}

bool SaveState(pappl_system_t* system, void* data) {
  return papplSystemSaveState(system, static_cast<const char*>(data));
}

pappl_system_t* MakeSystem(int num_options, cups_option_t* options, void* data) {
  (void)data;
  std::vector<std::pair<std::string, std::string>> list;
  for (int i = 0; i < num_options; ++i) list.emplace_back(options[i].name, options[i].value);
  ServerPlaces places;
  places.root = ::getuid() == 0;
  if (const char* home = std::getenv("HOME")) places.home = home;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) places.xdgConfigHome = xdg;
  std::string error;
  const std::optional<ServerOptions> o = ReadServerOptions(list, places, error);
  if (!o) {
    std::fprintf(stderr, "kelvora-printer: %s\n", error.c_str());
    return nullptr;
  }

  // No authentication service of PAPPL's own: it would ask a login of every job. The logins of
  // remote changes go through the printer application's callback with the same PAM service.
  pappl_system_t* system =
      papplSystemCreate(o->soptions, o->name.c_str(), o->port, "_print", o->spoolDirectory.c_str(),
                        o->logFile.c_str(), o->logLevel, nullptr, false);
  if (system == nullptr) {
    std::fprintf(stderr, "kelvora-printer: the server cannot be made (spool %s)\n",
                 o->spoolDirectory.c_str());
    return nullptr;
  }
  if (!o->adminGroup.empty()) papplSystemSetAdminGroup(system, o->adminGroup.c_str());
  if (!o->authService.empty()) {
    static RemoteLoginPolicy policy;
    policy.pamService = o->authService;
    papplSystemSetAuthCallback(system, "Basic", AuthorizeClient, &policy);
  }
  papplSystemSetFooterHTML(system, kFooter);
  int count = 0;
  pappl_pr_driver_t* drivers = MarkerDrivers(count);
  papplSystemSetPrinterDrivers(system, count, drivers, MarkerAutoAdd, CreatePrinter,
                               MarkerDriverCallback, nullptr);
  static const std::string zh = WebStrings(Language::Chinese);
  static const std::string en = WebStrings(Language::English);
  // A browser asks for zh-CN alone as often as for zh; PAPPL matches the name as it is. The
  // marker's English goes beside PAPPL's own, under a name of its own.
  for (const char* language : {"zh", "zh-CN", "zh-SG"}) {
    papplSystemAddStringsData(system, (std::string("/kelvora-") + language + ".strings").c_str(),
                              language, zh.c_str());
  }
  papplSystemAddStringsData(system, "/kelvora-en.strings", "en", en.c_str());
  papplSystemSetMIMECallback(system, DetectFormat, nullptr);
  papplSystemAddMIMEFilter(system, LABEL_FILE_FORMAT, STREAM_FORMAT, PrintLabelFileJob, nullptr);
  papplSystemAddMIMEFilter(system, "image/png", STREAM_FORMAT, PrintPictureJob, nullptr);
  papplSystemAddMIMEFilter(system, "image/jpeg", STREAM_FORMAT, PrintPictureJob, nullptr);
  if (!g_serving) return system;

  // Labels are drawn with Qt's fonts and pictures read with its image readers.
  EnsureGuiApplication();
  if (!papplSystemAddListeners(system, o->listen == "*" ? nullptr : o->listen.c_str())) {
    std::fprintf(stderr, "kelvora-printer: cannot listen on %s:%d\n", o->listen.c_str(), o->port);
    papplSystemDelete(system);
    return nullptr;
  }
  g_stateFile = o->stateFile;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(g_stateFile).parent_path(), ec);
  papplSystemLoadState(system, g_stateFile.c_str());
  papplSystemSetSaveCallback(system, SaveState, g_stateFile.data());
  return system;
}

void Usage(void* data) {
  (void)data;
  std::puts(
      "Usage: kelvora-printer SUB-COMMAND [OPTIONS] [FILENAME]\n"
      "       kelvora-printer [OPTIONS] [FILENAME]\n"
      "\n"
      "The Kelvora marker as an IPP Everywhere printer.\n"
      "\n"
      "Sub-commands:\n"
      "  server           Run the server (in the foreground).\n"
      "  add PRINTER      Add a printer: -d NAME -m kelvora_marker -v kelvora:/dev/usb/lp0\n"
      "  delete           Delete a printer (-d NAME).\n"
      "  modify           Change a printer's settings (-d NAME -o NAME=VALUE).\n"
      "  devices          List the ports found (kelvora:/dev/usb/lp0, kelvora:/dev/lp0, ...).\n"
      "  drivers          List the drivers.\n"
      "  printers         List the printers.\n"
      "  jobs             List the jobs of a printer (-d NAME).\n"
      "  submit           Print a file (-d NAME [-n COPIES] [-o NAME=VALUE] FILE).\n"
      "  status           Show the server's or a printer's state.\n"
      "  cancel           Cancel a job (-j ID) or all jobs (-a).\n"
      "  default          Show or set the default printer.\n"
      "  options          List a printer's options.\n"
      "  shutdown         Stop the server.\n"
      "\n"
      "Options:\n"
      "  -d PRINTER       The printer.\n"
      "  -j JOB-ID        The job (cancel).\n"
      "  -m DRIVER-NAME   The driver (add): kelvora_marker.\n"
      "  -n COPIES        Copies (submit).\n"
      "  -o NAME=VALUE    An option (add, modify, server, submit).\n"
      "  -u URI           A printer or server elsewhere: ipp://HOST:PORT/ipp/print/NAME.\n"
      "  -v DEVICE-URI    The marker's port (add, modify): kelvora:/dev/usb/lp0, "
      "kelvora:/dev/lp0,\n"
      "                   kelvora:socket://HOST[:PORT], kelvora:/dev/pts/N.\n"
      "\n"
      "Server options (-o NAME=VALUE, also in /etc/kelvora-printer.conf):\n"
      "  server-port=N          The port (default 8000).\n"
      "  listen-hostname=HOST   Where to listen (default localhost; * every address).\n"
      "  remote-access=true     Listen on every address; other machines change settings only\n"
      "                         after a login of this system (PAM service kelvora-printer,\n"
      "                         group lpadmin, over HTTPS).\n"
      "  auth-service=NAME      The PAM service of those logins.\n"
      "  admin-group=GROUP      The group allowed to change settings from elsewhere.\n"
      "  state-file=FILE        The printers and their settings.\n"
      "  spool-directory=DIR    The jobs' files.\n"
      "  log-file=FILE|-|syslog The log (default -: standard error).\n"
      "  log-level=LEVEL        debug, info, warn (default), error, fatal.\n"
      "  server-name=NAME       The server's name on the web page and in DNS-SD.\n"
      "  server-options=LIST    dnssd-host, web-log, no-web-interface.\n"
      "\n"
      "Job options (-o NAME=VALUE with submit, or job attributes):\n"
      "  kelvora-mode=auto|text|graphic  kelvora-clear=true|false  kelvora-data-only=true\n"
      "  kelvora-replace-font=none|2mm-half|2mm-full|3mm-half|3mm-full|6mm-half|6mm-full\n"
      "Printer settings: kelvora-sleep-time=50..300 (ms), kelvora-handshake=true|false.");
}

}  // namespace

int RunPrinterApp(int argc, char** argv) {
  SetLanguage(LanguageOfLocale(MessagesLocale()));
  g_serving = argc > 1 && std::strcmp(argv[1], "server") == 0;
  RegisterMarkerDevices();
  int count = 0;
  pappl_pr_driver_t* drivers = MarkerDrivers(count);
  // The auto-add callback comes before the driver callback, as the header has them.
  return papplMainloop(argc, argv, KELVORA_VERSION, kFooter, count, drivers, MarkerAutoAdd,
                       MarkerDriverCallback, nullptr, nullptr, MakeSystem, Usage, nullptr);
}

}  // namespace kelvora
