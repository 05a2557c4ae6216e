// A print server for tests: listens on 127.0.0.1, takes one connection and keeps what arrives;
// it can also go away midway with a reset, as a server that is switched off does, read slowly or
// not at all, keep the connection open after the job, or answer with bytes of its own (as a
// server that is not the one the client thinks it is).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace kelvora::testing {

struct ServerManner {
  size_t resetAfter = 0;                     // > 0: once that many bytes arrived, a reset
  bool neverRead = false;                    // takes the connection and reads nothing
  std::chrono::milliseconds readPause{0};    // before each read of `readSize` bytes
  size_t readSize = 4096;
  bool keepOpen = false;                     // the client's end does not end the connection
  int receiveBuffer = 0;                     // SO_RCVBUF of the listening socket, 0: the system's
  int port = 0;                              // 0: a free port
  std::string answer;                        // sent once the connection is taken
  bool answerForever = false;                // ... and again and again
};

class TcpListener {
 public:
  // `resetAfter` > 0: once that many bytes have arrived, the connection is reset.
  explicit TcpListener(size_t resetAfter = 0);  // throws std::runtime_error without a socket
  explicit TcpListener(const ServerManner& manner);
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  int Port() const { return port_; }
  std::string Uri() const { return "socket://127.0.0.1:" + std::to_string(port_); }

  // Waits until the client has closed its side (or the reset), at most `timeout`; what arrived.
  std::string WaitForEnd(std::chrono::milliseconds timeout);
  // Waits until `count` bytes arrived, at most `timeout`; what arrived.
  std::string WaitFor(size_t count, std::chrono::milliseconds timeout);
  // A connection was taken.
  bool Connected();
  bool Ended();

 private:
  void Serve(int c);

  ServerManner manner_;
  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::string received_;
  bool connected_ = false;
  bool ended_ = false;
  std::atomic<bool> stop_{false};
};

// A port on 127.0.0.1 where nobody listens.
int UnusedTcpPort();

}  // namespace kelvora::testing
