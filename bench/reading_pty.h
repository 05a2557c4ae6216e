// Benchmarks' printer: a pseudo-terminal whose other side takes every byte at once.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace kelvora::bench {

// A printer that takes every byte at once.
class ReadingPty {
 public:
  ReadingPty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ::grantpt(master_);
    ::unlockpt(master_);
    char name[128];
    ::ptsname_r(master_, name, sizeof name);
    slave_ = name;
    reader_ = std::thread([this] {
      char buf[4096];
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0 && ::read(master_, buf, sizeof buf) <= 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
    });
  }
  ~ReadingPty() {
    stop_ = true;
    reader_.join();
    ::close(master_);
  }
  const std::string& Slave() const { return slave_; }

 private:
  int master_ = -1;
  std::string slave_;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

}  // namespace kelvora::bench
