#include "print/link/socket_port.h"

#include <linux/sockios.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/messages.h"
#include "print/link/host_port.h"
#include "print/link/printer_port.h"

namespace kelvora {
namespace {

// Connects one address within the time left; 0 or the system's error.
int ConnectOne(const addrinfo& a, std::chrono::steady_clock::time_point until, UniqueFd& out) {
  UniqueFd fd(::socket(a.ai_family, a.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.ai_protocol));
  if (!fd.Valid()) return errno;
  // What the job has written stays close to what the server took: a job does not vanish into
  // megabytes of buffer, the watchdog sees a server that takes nothing, and a server that goes
  // away does so during the job, with the label under way known.
  const int sendBuffer = static_cast<int>(SOCKET_SEND_BUFFER);
  ::setsockopt(fd.Get(), SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
  if (::connect(fd.Get(), a.ai_addr, a.ai_addrlen) != 0) {
    if (errno != EINPROGRESS) return errno;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return ETIMEDOUT;
      pollfd p{fd.Get(), POLLOUT, 0};
      const int r = ::poll(&p, 1, static_cast<int>(left.count()));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return errno;
      if (r == 0) return ETIMEDOUT;
      break;
    }
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd.Get(), SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
    if (err != 0) return err;
  }
  out = std::move(fd);
  return 0;
}

}  // namespace

bool IsSocketUri(std::string_view value) {
  return value.substr(0, sizeof SOCKET_URI_PREFIX - 1) == SOCKET_URI_PREFIX;
}

std::optional<SocketAddress> ParseSocketUri(std::string_view value) {
  if (!IsSocketUri(value)) return std::nullopt;
  std::string_view rest = value.substr(sizeof SOCKET_URI_PREFIX - 1);
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  const std::optional<HostPort> hp = ParseHostPort(rest);
  if (!hp) return std::nullopt;
  SocketAddress a;
  a.host = hp->host;
  a.port = hp->port != 0 ? std::to_string(hp->port) : std::string(SOCKET_DEFAULT_PORT);
  return a;
}

UniqueFd ConnectSocketPort(const std::string& uri, std::chrono::milliseconds timeout) {
  const std::optional<SocketAddress> address = ParseSocketUri(uri);
  if (!address) {
    throw PortError(Text(Msg::PortOpenFailed),
                    uri + ": not an address of the form socket://HOST:PORT");
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  addrinfo* found = nullptr;
  const int gai = ::getaddrinfo(address->host.c_str(), address->port.c_str(), &hints, &found);
  if (gai != 0) {
    // A name the resolver cannot look up now may resolve later; one it does not know will not.
    const int err = gai == EAI_SYSTEM ? errno : gai == EAI_AGAIN ? EAGAIN : EADDRNOTAVAIL;
    throw PortError(Text(Msg::PortOpenFailed), uri + ": " + ::gai_strerror(gai), err,
                    Format(Msg::PortServerUnreachable, uri.c_str()));
  }
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, ::freeaddrinfo);
  const auto until = std::chrono::steady_clock::now() + timeout;
  int err = ENXIO;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    UniqueFd fd;
    err = ConnectOne(*a, until, fd);
    if (err == 0) return fd;
    if (err == ETIMEDOUT) break;
  }
  throw PortError(Text(Msg::PortOpenFailed), uri + ": " + std::strerror(err), err);
}

size_t UnsentSocketBytes(int fd) {
  int queued = 0;
  if (::ioctl(fd, SIOCOUTQ, &queued) != 0 || queued < 0) return 0;
  return static_cast<size_t>(queued);
}

SocketFinish FinishSocketJob(int fd, std::chrono::milliseconds timeout,
                             const std::function<bool()>& stopped) {
  using Clock = std::chrono::steady_clock;
  SocketFinish f;
  f.unsent = UnsentSocketBytes(fd);
  if (::shutdown(fd, SHUT_WR) != 0) {
    f.end = SocketFinish::End::Reset;  // the connection is gone already
    return f;
  }
  // The unsent count holds the end-of-data mark too until the server has acknowledged it.
  auto unsentData = [fd] {
    const size_t n = UnsentSocketBytes(fd);
    return n > 0 ? n - 1 : 0;
  };
  auto until = Clock::now() + timeout;
  char buf[4096];
  for (;;) {
    const size_t unsent = unsentData();
    if (unsent < f.unsent) until = Clock::now() + timeout;  // it is still taking bytes
    f.unsent = unsent;
    if (stopped && stopped()) {
      f.end = SocketFinish::End::Stopped;
      return f;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) {
      f.end = f.unsent == 0 ? SocketFinish::End::Kept : SocketFinish::End::NotTaken;
      return f;
    }
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), 100)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      f.end = SocketFinish::End::Reset;
      return f;
    }
    if (r == 0) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n == 0) {
      f.end = SocketFinish::End::Closed;
      f.unsent = 0;
      return f;
    }
    if (n < 0) {
      f.end = SocketFinish::End::Reset;
      return f;
    }
  }
}

}  // namespace kelvora
