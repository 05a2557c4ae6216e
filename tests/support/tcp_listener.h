// A print server for tests: listens on 127.0.0.1, takes one connection and keeps what arrives;
// it can also go away midway with a reset, as a server that is switched off does.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace kelvora::testing {

class TcpListener {
 public:
  // `resetAfter` > 0: once that many bytes have arrived, the connection is reset.
  explicit TcpListener(size_t resetAfter = 0);  // throws std::runtime_error without a socket
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  int Port() const { return port_; }
  std::string Uri() const { return "socket://127.0.0.1:" + std::to_string(port_); }

  // Waits until the client has closed its side (or the reset), at most `timeout`; what arrived.
  std::string WaitForEnd(std::chrono::milliseconds timeout);
  bool Ended();

 private:
  int listen_ = -1;
  int port_ = 0;
  size_t resetAfter_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::string received_;
  bool ended_ = false;
  std::atomic<bool> stop_{false};
};

// A port on 127.0.0.1 where nobody listens.
int UnusedTcpPort();

}  // namespace kelvora::testing
