// The writer thread of a print job: takes one buffer at a time from a small queue and writes it
// to the port with nonblocking writes, waiting in poll on the port and the stop event while the
// printer does not take data. It never writes a byte twice and never gives up by itself: a
// stalled printer is waited for until the job stops the thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "print/link/printer_port.h"
#include "print/link/unique_fd.h"

namespace kelvora {

// A notice about the buffer being written: its writing starts, or all of it is written. Bytes is
// the buffer's size in both cases.
struct WriteProgress {
  bool done = false;
  size_t bytes = 0;
};

// Receives the thread's notices, on the writer thread. An implementation queues them for the
// thread that runs the job and returns at once.
class WriteListener {
 public:
  virtual ~WriteListener() = default;
  virtual void OnWriteProgress(const WriteProgress& progress) = 0;
  // The port failed; the thread ends.
  virtual void OnWriteError() = 0;
};

// While the printer does not take data, the thread retries after a pause that starts at
// `firstPause` and doubles up to `maxPause` (the lp driver always says "ready", so the pause is
// what keeps the thread from spinning).
struct WritePacing {
  std::chrono::milliseconds firstPause{5};
  std::chrono::milliseconds maxPause{200};
};

// What a failed write means.
enum class WriteErrorClass {
  Pending,       // the device's buffer is full: wait until poll says it takes data
  PendingBlind,  // the printer is out of paper or off-line: wait a pause, poll cannot tell
  Closed,        // the descriptor was closed under the thread: end without a notice
  Failed,        // the device is gone (also a print server's reset): a write error
};
WriteErrorClass ClassifyWriteError(int err, PortKind kind);

// What reached the port, for the report of a job that stopped midway.
struct WriteTally {
  uint64_t totalBytes = 0;       // every byte written since the thread started
  size_t lastBufferSize = 0;     // the buffer written last, or being written
  size_t lastBufferWritten = 0;  // how much of it reached the port
  bool writing = false;          // a buffer is under way
  // When the port last took bytes, or the buffer under way began (a steady clock's time).
  std::chrono::steady_clock::time_point lastProgress{};
};

class PortWriter {
 public:
  static constexpr char kRuntimeName[] = "PortWriter";

  enum class PostResult { Posted, Refused, NoMemory };

  // The thread object for an open port; nullptr when it cannot be made.
  static std::unique_ptr<PortWriter> Create(int port, PortKind kind, int stopEvent,
                                            WriteListener* notify, WritePacing pacing = {});
  // Stops and joins a thread that is still running (the owner normally stops it first).
  ~PortWriter();
  PortWriter(const PortWriter&) = delete;
  PortWriter& operator=(const PortWriter&) = delete;

  // Starts the thread; throws std::system_error when the system refuses.
  void Start();

  // Hands a copy of the bytes to the thread (from the job's thread). Refused when the thread has
  // no port, was told to stop, or has ended; NoMemory when the copy cannot be made.
  PostResult PostBuffer(std::string_view bytes);

  // Raises the stop flag: buffers not yet begun are dropped; the one under way is finished unless
  // the stop event comes first.
  void RaiseStop() { stop_ = true; }
  bool StopRaised() const { return stop_; }

  // Waits up to `timeout` for the thread to end; true when it ended and was joined.
  bool WaitForEnd(std::chrono::milliseconds timeout);
  bool Ended() const;

  // Leaves a thread that would not end to itself: it is detached and the object is never freed,
  // since the thread still uses it.
  static void Abandon(std::unique_ptr<PortWriter> thread);

  WriteTally Tally() const;

 private:
  PortWriter(int port, PortKind kind, int stopEvent, WriteListener* notify, WritePacing pacing);

  enum class WaitOutcome { Ready, Timeout, Stop, Closed, Gone, Failed };

  void Run();  // the whole life of the thread
  bool TakeNext(std::string& buffer);
  bool WriteBuffer(const char* bytes, size_t count);
  WaitOutcome WaitForPort(bool watchPort, std::chrono::milliseconds pause);
  void NotifyProgress(bool done, size_t bytes);
  void NotifyError();
  void MarkEnded();

  const int portFd_;
  const PortKind kind_;
  const int stopEventFd_;
  WriteListener* const listener_;
  const WritePacing pacing_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> quit_{false};  // the destructor's own way out

  std::mutex queueMutex_;
  std::deque<std::string> queue_;
  UniqueFd queueEvent_;  // readable while buffers may be waiting

  std::atomic<uint64_t> totalWritten_{0};
  std::atomic<size_t> lastSize_{0};
  std::atomic<size_t> lastWritten_{0};
  std::atomic<bool> writing_{false};
  std::atomic<std::chrono::steady_clock::rep> lastProgress_{0};

  mutable std::mutex endMutex_;
  std::condition_variable endCv_;
  bool ended_ = false;
  std::atomic<bool> endedFlag_{false};
  std::thread thread_;
};

}  // namespace kelvora
