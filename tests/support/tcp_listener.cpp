#include "support/tcp_listener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace kelvora::testing {
namespace {

int BoundSocket(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("no socket");
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    ::close(fd);
    throw std::runtime_error("cannot bind 127.0.0.1");
  }
  *port = ntohs(a.sin_port);
  return fd;
}

}  // namespace

TcpListener::TcpListener(size_t resetAfter) : resetAfter_(resetAfter) {
  listen_ = BoundSocket(&port_);
  if (::listen(listen_, 1) != 0) throw std::runtime_error("cannot listen");
  thread_ = std::thread([this] {
    int c = -1;
    while (!stop_ && c < 0) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    }
    char buf[4096];
    while (!stop_ && c >= 0) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::read(c, buf, sizeof buf);
      if (n <= 0) break;
      std::lock_guard<std::mutex> lock(mutex_);
      received_.append(buf, static_cast<size_t>(n));
      if (resetAfter_ > 0 && received_.size() >= resetAfter_) {
        linger l{1, 0};  // closing now sends a reset
        ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        break;
      }
    }
    if (c >= 0) ::close(c);
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    cv_.notify_all();
  });
}

TcpListener::~TcpListener() {
  stop_ = true;
  thread_.join();
  ::close(listen_);
}

std::string TcpListener::WaitForEnd(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  cv_.wait_for(lock, timeout, [this] { return ended_; });
  return received_;
}

bool TcpListener::Ended() {
  std::lock_guard<std::mutex> lock(mutex_);
  return ended_;
}

int UnusedTcpPort() {
  int port = 0;
  const int fd = BoundSocket(&port);
  ::close(fd);  // bound but never listened: connections are refused
  return port;
}

}  // namespace kelvora::testing
