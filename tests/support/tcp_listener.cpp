#include "support/tcp_listener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace kelvora::testing {
namespace {

// Binds to *port, where 0 lets the kernel choose, and writes the port actually bound back through
// it.
int BoundSocket(int* port, int receiveBuffer = 0) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("no socket");
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // Set before listening, so that the connection taken inherits it.
  if (receiveBuffer > 0) {
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(*port));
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

// Every other field keeps its ServerManner default; only resetAfter is set.
TcpListener::TcpListener(size_t resetAfter) : TcpListener([resetAfter] {
  ServerManner m;
  m.resetAfter = resetAfter;
  return m;
}()) {}

TcpListener::TcpListener(const ServerManner& manner) : manner_(manner) {
  port_ = manner.port;
  listen_ = BoundSocket(&port_, manner.receiveBuffer);
  if (::listen(listen_, 1) != 0) throw std::runtime_error("cannot listen");
  thread_ = std::thread([this] {
    int c = -1;
    while (!stop_ && c < 0) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    }
    if (c >= 0) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        connected_ = true;
      }
      Serve(c);
      ::close(c);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    cv_.notify_all();
  });
}

void TcpListener::Serve(int c) {
  std::string buf(manner_.readSize, '\0');
  bool answered = false;
  bool clientEnded = false;
  while (!stop_) {
    // The answer goes out once before the first read. With answerForever it goes out on every turn
    // of the loop, and a failed send ends serving.
    if (!manner_.answer.empty() && (!answered || manner_.answerForever)) {
      answered = true;
      if (::send(c, manner_.answer.data(), manner_.answer.size(), MSG_NOSIGNAL) < 0 &&
          manner_.answerForever) {
        return;
      }
    }
    if (manner_.neverRead || clientEnded) {
      std::this_thread::sleep_for(std::chrono::milliseconds(manner_.answerForever ? 1 : 20));
      continue;
    }
    if (manner_.readPause.count() > 0) std::this_thread::sleep_for(manner_.readPause);
    pollfd p{c, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = ::read(c, buf.data(), buf.size());
    if (n <= 0) {
      // A read of zero is the client's end. Without keepOpen, serving stops and the connection
      // closes. With keepOpen, the socket is kept but no longer read. Waiters are woken either
      // way.
      if (n < 0 || !manner_.keepOpen) return;
      clientEnded = true;  // the job is through; the connection stays
      std::lock_guard<std::mutex> lock(mutex_);
      cv_.notify_all();
      continue;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    received_.append(buf.data(), static_cast<size_t>(n));
    cv_.notify_all();
    // The check runs after a whole read, so received_ can exceed resetAfter by up to one read when
    // the reset goes.
    if (manner_.resetAfter > 0 && received_.size() >= manner_.resetAfter) {
      linger l{1, 0};  // closing now sends a reset
      ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
      return;
    }
  }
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

std::string TcpListener::WaitFor(size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Also wakes when the connection ended, so a waiter does not sit out the timeout for bytes that
  // can no longer come.
  cv_.wait_for(lock, timeout, [&] { return received_.size() >= count || ended_; });
  return received_;
}

bool TcpListener::Connected() {
  std::lock_guard<std::mutex> lock(mutex_);
  return connected_;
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
