// The device URIs of the CUPS backend "kelvora": the printer's port after the scheme, with the
// link's pace as options: kelvora:/dev/usb/lp0, kelvora:/dev/lp0?sleep=100,
// kelvora:socket://HOST:PORT?handshake=1.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/link_pace.h"

namespace kelvora {

inline constexpr char BACKEND_SCHEME[] = "kelvora";

struct BackendDevice {
  std::string port;        // a device path, or socket://HOST[:PORT]
  int sleepTime = SLEEP_TIME_DEFAULT;  // "sleep": the pause in graphic mode, link_pace.h
  bool handshake = false;  // "handshake=1": no pause, the printer paces itself
  int retrySeconds = 5;    // "retry": a busy or absent port is tried again after this, 1..60
  std::vector<std::string> notes;  // values held to what the backend takes, said as warnings
};

// Nothing, with the reason, for a URI of another scheme, a port that is neither an absolute
// device path nor a print server, an option the backend does not know, or a value its option
// does not take.
std::optional<BackendDevice> ParseBackendUri(std::string_view uri, std::string& error);

// A printer device found on this machine: its path and what it is ("USB", "parallel port").
struct FoundPrinterDevice {
  std::string path;
  const char* what;
};
// The printer devices under `devRoot`: usb/lp* first, then lp*, each in number order.
std::vector<FoundPrinterDevice> FindPrinterDevices(const std::string& devRoot = "/dev");

// The discovery lines CUPS asks for when the backend runs without arguments: one "direct" line
// per printer device found under `devRoot` (usb/lp*, lp*), and the "network" line of print
// servers.
void ListBackendDevices(std::ostream& out, const std::string& devRoot = "/dev");

}  // namespace kelvora
