/*
 * Opens a pseudo-terminal master for the test and names its slave for the link to open. What
 * arrives is read one of two ways. A reader thread polls the master and appends to a buffer
 * guarded by the mutex that WaitFor waits on. Drain instead reads what is there now, and returns
 * once nothing is left because the master is non-blocking.
 */
#include "support/pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

namespace kelvora::testing {

PtyPair::PtyPair() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  char name[128];
  if (::ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("ptsname failed");
  slavePath_ = name;
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair() {
  // The reader is joined before the master closes, since it reads from that descriptor.
  StopReading();
  CloseMaster();
}

void PtyPair::CloseMaster() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

void PtyPair::StartReading() {
  stop_ = false;
  reader_ = std::thread([this] {
    char buf[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      // The 10 ms poll timeout lets the loop see stop_ soon after StopReading sets it, so its join
      // does not wait long.
      if (::poll(&p, 1, 10) <= 0) continue;
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) {
        // No slave open (EIO) or nothing yet: look again shortly.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      received_.append(buf, static_cast<size_t>(n));
      cv_.notify_all();
    }
  });
}

std::string PtyPair::WaitFor(size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Everything received is returned, which is less than count when the timeout passed first.
  cv_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
  return received_;
}

void PtyPair::StopReading() {
  stop_ = true;
  if (reader_.joinable()) reader_.join();
}

std::string PtyPair::Drain() {
  std::string out;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

}  // namespace kelvora::testing
