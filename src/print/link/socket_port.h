// A print server's raw TCP port (AppSocket, JetDirect) as the printer's port: a port value
// "socket://HOST[:PORT]", port 9100 when none is given.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "print/link/unique_fd.h"

namespace kelvora {

inline constexpr char SOCKET_URI_PREFIX[] = "socket://";
inline constexpr char SOCKET_DEFAULT_PORT[] = "9100";
// The socket's send buffer: a few labels' worth, far more than a printer's pace needs.
inline constexpr size_t SOCKET_SEND_BUFFER = 16 * 1024;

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

// How the end of a job on a print server went.
struct SocketFinish {
  enum class End {
    Closed,    // the server closed the connection: it has the whole job
    Kept,      // it took every byte and keeps the connection open: done as well
    Reset,     // it reset the connection before taking everything
    NotTaken,  // it took nothing more for the whole time limit, bytes still unsent
    Stopped,   // the job was stopped while waiting
  };
  End end = End::Closed;
  size_t unsent = 0;  // bytes the server had not taken (at the last look before a reset)
  bool Ok() const { return end == End::Closed || end == End::Kept; }
};

// Bytes written to the socket that the server has not acknowledged yet.
size_t UnsentSocketBytes(int fd);

// The end of a job on a print server: no more data (the server sees the end of the job), then a
// wait for the server to close, while it goes on taking bytes and at most `timeout` after it took
// the last ones; what it still says is read and dropped. `stopped` is asked now and then and ends
// the wait early.
SocketFinish FinishSocketJob(int fd, std::chrono::milliseconds timeout,
                             const std::function<bool()>& stopped = {});

}  // namespace kelvora
