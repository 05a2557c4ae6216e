// The options of `kelvora-printer server` (-o NAME=VALUE, also read by PAPPL from
// /etc/kelvora-printer.conf): where it listens and keeps its state, whether other machines may
// change its settings, and its log. The server listens on this machine only unless
// remote-access=true, which listens on every address and asks other machines for a login of the
// system (PAM) before they change anything.
#pragma once

#include <pappl/pappl.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvora {

// The PAM service of remote logins (installed as /etc/pam.d/kelvora-printer).
inline constexpr char PAM_SERVICE[] = "kelvora-printer";
// Who may change the settings from another machine, unless admin-group says otherwise.
inline constexpr char DEFAULT_ADMIN_GROUP[] = "lpadmin";

struct ServerOptions {
  std::string name = "Kelvora";      // server-name: the system's name on the web page and in DNS-SD
  int port = 8000;                   // server-port
  std::string listen = "localhost";  // listen-hostname: a name, or "*" for every address
  bool remote = false;               // remote-access
  std::string authService;           // auth-service: PAM service of remote changes ("" none)
  std::string adminGroup;            // admin-group
  std::string spoolDirectory;        // spool-directory
  std::string stateFile;             // state-file: the printers and their settings
  std::string logFile = "-";         // log-file: "-" standard error, "syslog", or a file
  pappl_loglevel_t logLevel = PAPPL_LOGLEVEL_WARN;  // log-level: debug info warn error fatal
  pappl_soptions_t soptions = PAPPL_SOPTIONS_MULTI_QUEUE | PAPPL_SOPTIONS_WEB_INTERFACE;
};

// Where the state and spool go unless the options say: for root under /var, for a user under
// $XDG_CONFIG_HOME (or ~/.config).
struct ServerPlaces {
  bool root = false;
  std::string home;
  std::string xdgConfigHome;
};

// The options as papplMainloop hands them over; nothing, with the reason, for an option the
// server does not know or a value it does not take.
std::optional<ServerOptions> ReadServerOptions(
    const std::vector<std::pair<std::string, std::string>>& options, const ServerPlaces& places,
    std::string& error);

}  // namespace kelvora
