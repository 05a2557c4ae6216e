#include "print/link/stop_event.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <cstdint>

namespace kelvora {

bool StopEvent::Create() {
  fd_ = UniqueFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  return fd_.Valid();
}

void StopEvent::Signal() {
  if (!fd_.Valid()) return;
  // Never read back, so the counter stays above zero: a manual-reset event.
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(fd_.Get(), &one, sizeof one);
}

bool StopEvent::IsSignalled() const {
  if (!fd_.Valid()) return false;
  pollfd p{fd_.Get(), POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

}  // namespace kelvora
