/*
 * Splits text written as HOST, HOST:PORT, [IPv6] or [IPv6]:PORT into a host without brackets and a
 * port, or nothing.
 */
#include "print/link/host_port.h"

namespace kelvora {

std::optional<HostPort> ParseHostPort(std::string_view rest) {
  HostPort a;
  std::string_view port;
  bool hasPort = false;
  if (!rest.empty() && rest.front() == '[') {
    const size_t close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // The host is what lies between '[' and the first ']'; anything after it must be ':' and a
    // port.
    a.host = std::string(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      hasPort = true;
    }
  } else {
    // The first colon splits, so an unbracketed "a:b:c" gets port "b:c" and fails the digit check.
    const size_t colon = rest.find(':');
    a.host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) {
      port = rest.substr(colon + 1);
      hasPort = true;
    }
  }
  if (a.host.empty() || a.host.find_first_of("/?#@ \t[]") != std::string::npos) return std::nullopt;
  if (hasPort) {
    // At most five digits keeps n small enough for an int; "00080" passes as 80.
    if (port.empty() || port.size() > 5) return std::nullopt;
    int n = 0;
    for (const char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 65535) return std::nullopt;
    a.port = n;
  }
  return a;
}

}  // namespace kelvora
