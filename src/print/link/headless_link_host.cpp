#include "print/link/headless_link_host.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace kelvora {

HeadlessLinkHost::HeadlessLinkHost(std::chrono::milliseconds watchdogPeriod)
    : period_(watchdogPeriod),
      nextTick_(std::chrono::steady_clock::now() + watchdogPeriod),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void HeadlessLinkHost::AttachLink(PrinterLink* link) {
  link_ = link;
  // Notices of an earlier link's thread mean nothing to the next one.
  std::lock_guard<std::mutex> lock(mutex_);
  notices_.clear();
}

void HeadlessLinkHost::OnWriteProgress(const WriteProgress& progress) {
  Push(Notice{false, progress});
}

void HeadlessLinkHost::OnWriteError() { Push(Notice{true, {}}); }

void HeadlessLinkHost::Push(const Notice& n) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    notices_.push_back(n);
  }
  Wake();
}

void HeadlessLinkHost::Wake() const {
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wake_.Get(), &one, sizeof one);
}

void HeadlessLinkHost::SetWatchdogRunning(bool running) {
  watchdogRunning_ = running;
  if (running) nextTick_ = std::chrono::steady_clock::now() + period_;
}

void HeadlessLinkHost::PumpOneEvent() {
  // The wake counter is read before the queue is looked at: a notice pushed after the read
  // counts again, so a wait never misses it, and a count left from notices already handled
  // only means one more look.
  for (;;) {
    uint64_t count = 0;
    [[maybe_unused]] ssize_t r = ::read(wake_.Get(), &count, sizeof count);
    const bool handled = HandleQueuedNotices();
    // The watchdog comes after the notices that were already there.
    const bool ticked = TickIfDue();
    if (handled || ticked || (link_ != nullptr && link_->IsCancelled())) return;
    // Nothing to do: wait for a notice, a wake or the next tick.
    int timeout = static_cast<int>(period_.count());
    if (watchdogRunning_) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          nextTick_ - std::chrono::steady_clock::now());
      timeout = static_cast<int>(std::max<int64_t>(left.count(), 0));
    }
    pollfd p{wake_.Get(), POLLIN, 0};
    if (::poll(&p, 1, timeout) == 0 && !watchdogRunning_) return;
  }
}

bool HeadlessLinkHost::HandleQueuedNotices() {
  std::deque<Notice> notices;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    notices.swap(notices_);
  }
  for (const Notice& n : notices) {
    if (link_ == nullptr) break;
    if (n.error) {
      link_->OnWriteError();
    } else {
      link_->OnWriteProgress(n.progress);
    }
  }
  return !notices.empty();
}

bool HeadlessLinkHost::TickIfDue() {
  const auto now = std::chrono::steady_clock::now();
  if (!watchdogRunning_ || now < nextTick_) return false;
  nextTick_ = now + period_;
  if (link_ != nullptr) link_->OnWatchdogTick();
  return true;
}

}  // namespace kelvora
