/*
 * Turns the NAME=VALUE pairs from the main loop into a ServerOptions, checking each value as it
 * goes. It stops at the first bad or unknown option and leaves a message in error. A later pair
 * with the same name overwrites an earlier one. After the loop, remote-access fills in the
 * listening address, PAM service and admin group only where none was given. The state file and
 * spool directory fall back to places derived from ServerPlaces.
 */
#include "printer/server_options.h"

#include <algorithm>

namespace kelvora {
namespace {

constexpr char kBase[] = "kelvora-printer";

// Matching is case-sensitive, so "True" or "YES" give nullopt and the option is refused.
std::optional<bool> Boolean(const std::string& v) {
  if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
  if (v == "false" || v == "no" || v == "off" || v == "0") return false;
  return std::nullopt;
}

std::optional<pappl_loglevel_t> LogLevel(const std::string& v) {
  static const std::pair<const char*, pappl_loglevel_t> levels[] = {
      {"debug", PAPPL_LOGLEVEL_DEBUG},
      {"info", PAPPL_LOGLEVEL_INFO},
      {"warn", PAPPL_LOGLEVEL_WARN},
      {"error", PAPPL_LOGLEVEL_ERROR},
      {"fatal", PAPPL_LOGLEVEL_FATAL}};
  for (const auto& [name, level] : levels) {
    if (v == name) return level;
  }
  return std::nullopt;
}

// server-options: a comma list of the PAPPL server options that fit the marker.
bool ServerFlags(const std::string& list, pappl_soptions_t& flags, std::string& error) {
  // Splits at each comma. The loop runs while at <= size, so the item after the last comma is
  // still read. Example: "web-log,,dnssd-host" yields "web-log", "" and "dnssd-host", and the
  // empty item is skipped. An empty list yields one empty item and changes nothing.
  size_t at = 0;
  while (at <= list.size()) {
    const size_t comma = std::min(list.find(',', at), list.size());
    const std::string item = list.substr(at, comma - at);
    if (item == "dnssd-host") {
      flags |= PAPPL_SOPTIONS_DNSSD_HOST;
    } else if (item == "web-log") {
      flags |= PAPPL_SOPTIONS_WEB_LOG;
    } else if (item == "no-web-interface") {
      // Clears the web-interface bit that ServerOptions sets by default. The flags are applied
      // onto the current soptions, so the other default bits stay.
      flags &= ~static_cast<pappl_soptions_t>(PAPPL_SOPTIONS_WEB_INTERFACE);
    } else if (!item.empty()) {
      error =
          "server-options: \"" + item + "\" is not one of dnssd-host, web-log, no-web-interface";
      return false;
    }
    at = comma + 1;
  }
  return true;
}

}  // namespace

std::optional<ServerOptions> ReadServerOptions(
    const std::vector<std::pair<std::string, std::string>>& options, const ServerPlaces& places,
    std::string& error) {
  ServerOptions o;
  // These record whether an option was given at all. An explicit empty auth-service or admin-group
  // therefore survives the remote-access defaults below.
  bool listenGiven = false, authGiven = false, groupGiven = false;
  for (const auto& [name, value] : options) {
    if (name == "server-name") {
      if (value.empty()) {
        error = "server-name: a name is needed";
        return std::nullopt;
      }
      o.name = value;
    } else if (name == "server-port") {
      // Allowing at most five digits keeps stoi within int. The value is then compared with 65535,
      // so "99999" is refused while "00080" is taken as port 80.
      const bool digits =
          !value.empty() && value.size() <= 5 &&
          std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!digits || std::stoi(value) > 65535) {
        error = "server-port=" + value + ": a port number 0..65535 (0: the first free from 8000)";
        return std::nullopt;
      }
      o.port = std::stoi(value);
    } else if (name == "listen-hostname") {
      o.listen = value;
      listenGiven = true;
    } else if (name == "remote-access") {
      const std::optional<bool> b = Boolean(value);
      if (!b) {
        error = "remote-access=" + value + ": true or false";
        return std::nullopt;
      }
      o.remote = *b;
    } else if (name == "auth-service") {
      o.authService = value;
      authGiven = true;
    } else if (name == "admin-group") {
      o.adminGroup = value;
      groupGiven = true;
    } else if (name == "spool-directory") {
      o.spoolDirectory = value;
    } else if (name == "state-file") {
      o.stateFile = value;
    } else if (name == "log-file") {
      o.logFile = value;
    } else if (name == "log-level") {
      const std::optional<pappl_loglevel_t> level = LogLevel(value);
      if (!level) {
        error = "log-level=" + value + ": debug, info, warn, error or fatal";
        return std::nullopt;
      }
      o.logLevel = *level;
    } else if (name == "server-options") {
      if (!ServerFlags(value, o.soptions, error)) return std::nullopt;
    } else {
      error = "unknown server option \"" + name + "\"";
      return std::nullopt;
    }
  }
  if (o.remote) {
    // Every address, and changes from other machines only with a login of the system.
    if (!listenGiven) o.listen = "*";
    if (!authGiven) o.authService = PAM_SERVICE;
    if (!groupGiven) o.adminGroup = DEFAULT_ADMIN_GROUP;
    o.soptions |= PAPPL_SOPTIONS_WEB_REMOTE;
  }
  // Example: with no XDG_CONFIG_HOME and home /home/u, this gives /home/u/.config. With neither
  // set it gives /tmp.
  const std::string config = !places.xdgConfigHome.empty() ? places.xdgConfigHome
                             : !places.home.empty()        ? places.home + "/.config"
                                                           : "/tmp";
  if (o.stateFile.empty()) {
    // For root the state file is /var/lib/kelvora-printer/kelvora-printer.state. For a user it is
    // kelvora-printer.state inside the config directory chosen above.
    o.stateFile = places.root ? std::string("/var/lib/") + kBase + "/" + kBase + ".state"
                              : config + "/" + kBase + ".state";
  }
  if (o.spoolDirectory.empty()) {
    // The spool directory follows the same split: /var/spool/kelvora-printer for root, or
    // kelvora-printer.d next to a user's state file.
    o.spoolDirectory =
        places.root ? std::string("/var/spool/") + kBase : config + "/" + kBase + ".d";
  }
  return o;
}

}  // namespace kelvora
