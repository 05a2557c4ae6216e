// A network address as people write it: HOST, HOST:PORT, [IPv6] or [IPv6]:PORT.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

struct HostPort {
  std::string host;  // without the brackets of an IPv6 address
  int port = 0;      // 1..65535, or 0 when none was written
};

// Nothing else: an empty host, a host holding "/?#@[]" or white space, a port that is not a
// number from 1 to 65535, or an empty one after the colon.
std::optional<HostPort> ParseHostPort(std::string_view text);

}  // namespace kelvora
