/*
 * Opens a printer device write-only and non-blocking, and tells terminals, parallel printer
 * devices and USB printer devices apart. A terminal can be set raw and flushed, and a printer
 * device's status turns into a paper-out or off-line hint.
 */
#include "print/printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

#include <cerrno>
#include <cstring>

#include "print/link_messages.h"

namespace kelvora {
namespace {

// Character-device majors of the kernel's printer drivers.
constexpr unsigned kLpMajor = 6;
constexpr unsigned kUsbLpMajor = 180;

// A terminal is recognised first; the others go by their device's major number.
PortKind KindOf(int fd, const struct stat& st) {
  if (::isatty(fd)) return PortKind::Terminal;
  if (major(st.st_rdev) == kLpMajor) return PortKind::ParallelLp;
  if (major(st.st_rdev) == kUsbLpMajor) return PortKind::UsbPrinter;
  return PortKind::Other;
}

}  // namespace

UniqueFd OpenPortDevice(const std::string& path, PortKind* kind) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) throw PortError(MSG_PORT_OPEN_FAILED, path + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISCHR(st.st_mode)) {
    fd.Reset();
    throw PortError(MSG_NOT_PARALLEL_PORT, path + ": not a character device");
  }
  if (kind) *kind = KindOf(fd.Get(), st);
  return fd;
}

// A descriptor that is not a terminal fails tcgetattr and is left alone; otherwise raw mode passes
// the bytes through unchanged, and output still queued is dropped.
void PurgePort(int fd) {
  termios t{};
  if (::tcgetattr(fd, &t) != 0) return;
  ::cfmakeraw(&t);
  ::tcsetattr(fd, TCSANOW, &t);
  ::tcflush(fd, TCOFLUSH);
}

// Paper out wins over off-line when both are reported.
PortHint PortHintFromStatus(int status) {
  if (status & LP_POUTPA) return PortHint::PaperOut;
  if (!(status & LP_PSELECD)) return PortHint::OffLine;
  return PortHint::None;
}

PortHint ReadPortHint(int fd, PortKind kind) {
  // Another driver may give the same request number a meaning of its own.
  if (fd < 0 || (kind != PortKind::ParallelLp && kind != PortKind::UsbPrinter)) {
    return PortHint::None;
  }
  int status = 0;
  if (::ioctl(fd, LPGETSTATUS, &status) != 0) return PortHint::None;
  return PortHintFromStatus(status);
}

}  // namespace kelvora
