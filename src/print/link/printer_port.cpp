#include "print/link/printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/messages.h"

namespace kelvora {
namespace {

// Character-device majors of the kernel's printer drivers.
constexpr unsigned kLpMajor = 6;
constexpr unsigned kUsbLpMajor = 180;

PortKind KindOf(int fd, const struct stat& st) {
  if (::isatty(fd)) return PortKind::Terminal;
  if (major(st.st_rdev) == kLpMajor) return PortKind::ParallelLp;
  if (major(st.st_rdev) == kUsbLpMajor) return PortKind::UsbPrinter;
  return PortKind::Other;
}

}  // namespace

UniqueFd OpenPortDevice(const std::string& path, PortKind* kind) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) {
    const int err = errno;
    throw PortError(Text(Msg::PortOpenFailed), path + ": " + std::strerror(err), err);
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISCHR(st.st_mode)) {
    fd.Reset();
    throw PortError(Text(Msg::NotParallelPort), path + ": not a character device");
  }
  // Two jobs on one port would mix their bytes. The lock holds for everyone, root included; a
  // terminal's exclusive mode also keeps out programs that do not lock.
  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    fd.Reset();
    throw PortError(Text(Msg::PortOpenFailed), path + ": " + std::strerror(EBUSY), EBUSY);
  }
  const PortKind k = KindOf(fd.Get(), st);
  if (k == PortKind::Terminal) ::ioctl(fd.Get(), TIOCEXCL);
  if (kind) *kind = k;
  return fd;
}

void ClosePortDevice(UniqueFd& fd, PortKind kind) {
  if (fd.Valid() && kind == PortKind::Terminal) ::ioctl(fd.Get(), TIOCNXCL);
  fd.Reset();
}

std::string PortErrorReason(const PortError& e) {
  std::optional<Msg> hint;
  switch (e.Errno()) {
    case EACCES:
    case EPERM:
      hint = Msg::HintNoPermission;
      break;
    case EBUSY:
      hint = Msg::HintPortBusy;
      break;
    case ENOENT:
    case ENODEV:
    case ENXIO:
      hint = Msg::HintNoDevice;
      break;
    case ECONNREFUSED:
      hint = Msg::HintRefused;
      break;
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETUNREACH:
      hint = Msg::HintUnreachable;
      break;
    default:
      break;
  }
  return hint ? Format(Msg::PortReasonWithHint, e.Detail().c_str(), Text(*hint)) : e.Detail();
}

void PurgePort(int fd) {
  termios t{};
  if (::tcgetattr(fd, &t) != 0) return;
  ::cfmakeraw(&t);
  ::tcsetattr(fd, TCSANOW, &t);
  ::tcflush(fd, TCOFLUSH);
}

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
