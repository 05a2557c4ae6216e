// A pseudo-terminal for tests of the printer link: the link writes to the slave device, the test
// reads (or does not read) the master.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace kelvora::testing {

class PtyPair {
 public:
  PtyPair();  // throws std::runtime_error when no pseudo-terminal can be had
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& SlavePath() const { return slavePath_; }
  int MasterFd() const { return master_; }
  // The reader goes away: the slave side hangs up.
  void CloseMaster();

  // A reader thread that keeps what arrives.
  void StartReading();
  // Waits until `count` bytes have arrived or `timeout` passed; returns what arrived so far.
  std::string WaitFor(size_t count, std::chrono::milliseconds timeout);
  void StopReading();

  // Everything that can be read now, without a reader thread.
  std::string Drain();

 private:
  int master_ = -1;
  std::string slavePath_;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable cv_;
  std::string received_;
};

}  // namespace kelvora::testing
