#include "print/link/write_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace kelvora {

WriteErrorClass ClassifyWriteError(int err, PortKind kind) {
  const bool lp = kind == PortKind::ParallelLp;
  switch (err) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
      // lp's poll always says "ready", so only a pause helps there.
      return lp ? WriteErrorClass::PendingBlind : WriteErrorClass::Pending;
    case ENOSPC:  // out of paper
      return WriteErrorClass::PendingBlind;
    case EIO:  // off-line on lp; on a terminal or USB the device went away
      return lp ? WriteErrorClass::PendingBlind : WriteErrorClass::Failed;
    case EBADF:
      return WriteErrorClass::Closed;
    default:
      return WriteErrorClass::Failed;
  }
}

std::unique_ptr<PortWriter> PortWriter::Create(int port, PortKind kind, int stopEvent,
                                               WriteListener* notify, WritePacing pacing) {
  std::unique_ptr<PortWriter> t(new (std::nothrow)
                                    PortWriter(port, kind, stopEvent, notify, pacing));
  if (!t || !t->queueEvent_.Valid()) return nullptr;
  return t;
}

PortWriter::PortWriter(int port, PortKind kind, int stopEvent, WriteListener* notify,
                       WritePacing pacing)
    : portFd_(port),
      kind_(kind),
      stopEventFd_(stopEvent),
      listener_(notify),
      pacing_(pacing),
      queueEvent_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

PortWriter::~PortWriter() {
  if (!thread_.joinable()) return;
  stop_ = true;
  quit_ = true;
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(queueEvent_.Get(), &one, sizeof one);
  thread_.join();
}

void PortWriter::Start() {
  thread_ = std::thread([this] { Run(); });
}

PortWriter::PostResult PortWriter::PostBuffer(std::string_view bytes) {
  if (portFd_ < 0 || stop_ || Ended()) return PostResult::Refused;
  try {
    std::string buffer(bytes);
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(buffer));
  } catch (const std::bad_alloc&) {
    return PostResult::NoMemory;
  }
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(queueEvent_.Get(), &one, sizeof one);
  return PostResult::Posted;
}

bool PortWriter::WaitForEnd(std::chrono::milliseconds timeout) {
  if (!thread_.joinable()) return true;
  std::unique_lock<std::mutex> lock(endMutex_);
  if (!endCv_.wait_for(lock, timeout, [this] { return ended_; })) return false;
  lock.unlock();
  thread_.join();
  return true;
}

bool PortWriter::Ended() const { return endedFlag_; }

void PortWriter::Abandon(std::unique_ptr<PortWriter> thread) {
  if (!thread) return;
  if (thread->thread_.joinable()) thread->thread_.detach();
  // The detached thread goes on using the object.
  [[maybe_unused]] PortWriter* leaked = thread.release();
}

WriteTally PortWriter::Tally() const {
  using Clock = std::chrono::steady_clock;
  return WriteTally{totalWritten_, lastSize_, lastWritten_, writing_,
                    Clock::time_point(Clock::duration(lastProgress_.load()))};
}

namespace {
std::chrono::steady_clock::rep Now() {
  return std::chrono::steady_clock::now().time_since_epoch().count();
}
}  // namespace

void PortWriter::MarkEnded() {
  std::lock_guard<std::mutex> lock(endMutex_);
  ended_ = true;
  endedFlag_ = true;
  endCv_.notify_all();
}

bool PortWriter::TakeNext(std::string& buffer) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  if (queue_.empty()) return false;
  buffer = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

void PortWriter::Run() {
  for (;;) {
    std::string buffer;
    if (!TakeNext(buffer)) {
      if (quit_) break;
      pollfd fds[2] = {{stopEventFd_, POLLIN, 0}, {queueEvent_.Get(), POLLIN, 0}};
      int r = ::poll(fds, 2, -1);
      if (r < 0 && errno == EINTR) continue;
      if (r > 0 && fds[0].revents != 0) break;  // the stop event
      if (r > 0 && (fds[1].revents & POLLIN)) {
        uint64_t count = 0;
        [[maybe_unused]] ssize_t n = ::read(queueEvent_.Get(), &count, sizeof count);
        continue;
      }
      NotifyError();  // the wait itself failed
      break;
    }
    // Once stopped, what is still queued is not written.
    pollfd stop{stopEventFd_, POLLIN, 0};
    if (::poll(&stop, 1, 0) > 0) break;
    bool ok = WriteBuffer(buffer.data(), buffer.size());
    std::string().swap(buffer);  // the buffer is the thread's to free
    if (!ok) break;
  }
  MarkEnded();
}

bool PortWriter::WriteBuffer(const char* bytes, size_t count) {
  if (stop_) return true;
  lastSize_ = count;
  lastWritten_ = 0;
  lastProgress_ = Now();
  writing_ = true;
  // However the buffer ends, it is no longer under way.
  struct Writing {
    std::atomic<bool>& flag;
    ~Writing() { flag = false; }
  } writing{writing_};
  NotifyProgress(false, count);
  size_t done = 0;
  std::chrono::milliseconds pause = pacing_.firstPause;
  bool pollSaidReady = false;
  // The stop flag does not cut a command short: the buffer under way goes on until it is written
  // or the stop event ends the thread, so that a printer that takes data ends at a command
  // boundary.
  while (done < count) {
    // A print server that went away must be a write error, not SIGPIPE.
    ssize_t n = kind_ == PortKind::Socket
                    ? ::send(portFd_, bytes + done, count - done, MSG_NOSIGNAL)
                    : ::write(portFd_, bytes + done, count - done);
    if (n > 0) {
      // Only what write() took counts: nothing is ever sent twice.
      done += static_cast<size_t>(n);
      lastWritten_ = done;
      totalWritten_ += static_cast<uint64_t>(n);
      lastProgress_ = Now();
      pause = pacing_.firstPause;
      pollSaidReady = false;
      continue;
    }
    const int err = n < 0 ? errno : EAGAIN;
    if (err == EINTR) continue;
    const WriteErrorClass c = ClassifyWriteError(err, kind_);
    if (c == WriteErrorClass::Closed) return false;
    if (c == WriteErrorClass::Failed) {
      NotifyError();
      return false;
    }
    // A device that said "ready" and still refused is not believed a second time.
    const bool watchPort = c == WriteErrorClass::Pending && !pollSaidReady;
    switch (WaitForPort(watchPort, pause)) {
      case WaitOutcome::Ready:
        pollSaidReady = true;
        break;
      case WaitOutcome::Timeout:
        pollSaidReady = false;
        pause = std::min(pause * 2, pacing_.maxPause);
        break;
      case WaitOutcome::Stop:
      case WaitOutcome::Closed:
        return false;
      case WaitOutcome::Gone:
      case WaitOutcome::Failed:
        NotifyError();
        return false;
    }
  }
  NotifyProgress(true, count);
  return true;
}

PortWriter::WaitOutcome PortWriter::WaitForPort(bool watchPort, std::chrono::milliseconds pause) {
  // Even without POLLOUT the port is watched: a hang-up or a closed descriptor still shows.
  pollfd fds[2] = {{stopEventFd_, POLLIN, 0},
                   {portFd_, static_cast<short>(watchPort ? POLLOUT : 0), 0}};
  int r = ::poll(fds, 2, static_cast<int>(std::max<int64_t>(pause.count(), 1)));
  if (r < 0) return errno == EINTR ? WaitOutcome::Timeout : WaitOutcome::Failed;
  if (fds[0].revents != 0) return WaitOutcome::Stop;
  if (fds[1].revents & POLLNVAL) return WaitOutcome::Closed;
  if (fds[1].revents & (POLLHUP | POLLERR)) return WaitOutcome::Gone;
  if (fds[1].revents & POLLOUT) return WaitOutcome::Ready;
  return WaitOutcome::Timeout;
}

void PortWriter::NotifyProgress(bool done, size_t bytes) {
  if (listener_) listener_->OnWriteProgress(WriteProgress{done, bytes});
}

void PortWriter::NotifyError() {
  if (listener_) listener_->OnWriteError();
}

}  // namespace kelvora
