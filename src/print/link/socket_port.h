// A print server's raw TCP port (AppSocket, JetDirect) as the printer's port: a port value
// "socket://HOST[:PORT]", port 9100 when none is given.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "print/link/unique_fd.h"

namespace kelvora {

inline constexpr char SOCKET_URI_PREFIX[] = "socket://";
inline constexpr char SOCKET_DEFAULT_PORT[] = "9100";

// The value names a print server rather than a device.
bool IsSocketUri(std::string_view value);

struct SocketAddress {
  std::string host;  // a name, an IPv4 address, or an IPv6 address (written in [] in the URI)
  std::string port;  // 1..65535, in digits
};

// "socket://HOST", "socket://HOST:PORT", "socket://[::1]:PORT"; nothing for anything else (no
// host, a port that is not a number in 1..65535, a path or options after it).
std::optional<SocketAddress> ParseSocketUri(std::string_view value);

// Connects within `timeout` and returns the nonblocking socket. Throws PortError with
// "无法打开并口资源！" and the reason (a bad address, a name that does not resolve, refused, timed
// out, unreachable).
UniqueFd ConnectSocketPort(const std::string& uri, std::chrono::milliseconds timeout);

// The end of a job on a print server: no more data (the server sees the end of the job), then
// what it still says is read and dropped until it closes or `timeout` passes, so that closing
// never throws away bytes not yet sent.
void FinishSocketJob(int fd, std::chrono::milliseconds timeout);

}  // namespace kelvora
