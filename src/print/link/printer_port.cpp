/*
 * Opens a printer's character device for nonblocking writes, makes sure it is one, locks it for
 * this job and sorts it by driver into a PortKind. Every opening failure is thrown as a PortError
 * carrying an errno. WorthWaiting reads that errno to decide whether the port is tried again, and
 * PortOpenMessage and PortErrorReason turn it into a headline and a hint. Once the port is open,
 * SetPortRaw prepares a terminal, and ReadPortHint turns the lp status lines into a PortHint.
 */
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

// The terminal test comes first, so a terminal is Terminal whatever its major number. After that
// the major decides: a device with major 180 is UsbPrinter.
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
    // The errno is saved at once, before strerror or the string building could change it.
    const int err = errno;
    // A folder opened for writing fails with EISDIR. It gets the not-a-device text and errno 0, so
    // WorthWaiting says no.
    if (err == EISDIR) {
      throw PortError(Text(Msg::NotParallelPort), path + ": " + std::strerror(err), 0,
                      Format(Msg::PortNotDevice, path.c_str()));
    }
    throw PortError(Text(Msg::PortOpenFailed), path + ": " + std::strerror(err), err);
  }
  struct stat st {};
  // A failing fstat counts as not a device. Reset closes the descriptor before the throw.
  if (::fstat(fd.Get(), &st) != 0 || !S_ISCHR(st.st_mode)) {
    fd.Reset();
    throw PortError(Text(Msg::NotParallelPort), path + ": not a character device", 0,
                    Format(Msg::PortNotDevice, path.c_str()));
  }
  // Two jobs on one port would mix their bytes. The lock holds for everyone, root included, and
  // goes with the last descriptor of the open device: a job that is killed leaves no lock behind.
  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    // Only a lock held elsewhere stops the open; any other flock failure lets it go on. The lock
    // conflict is reported as EBUSY, so WorthWaiting retries it and the hint names a busy port.
    fd.Reset();
    throw PortError(Text(Msg::PortOpenFailed), path + ": " + std::strerror(EBUSY), EBUSY);
  }
  // kind may be null, and then the device is not classified.
  if (kind) *kind = KindOf(fd.Get(), st);
  return fd;
}

// The kind is unused; closing the descriptor is enough, and the lock goes with it.
void ClosePortDevice(UniqueFd& fd, PortKind) { fd.Reset(); }

// An error with errno 0, such as a path that is not a device, falls to the default and is not
// waited for.
bool PortError::WorthWaiting() const {
  switch (errno_) {
    case EBUSY:
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO:
    case ENOSPC:
    case EAGAIN:
    case EINTR:
    case ECONNREFUSED:
    case ECONNRESET:
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case ENETUNREACH:
    case ENETDOWN:
      return true;
    default:
      return false;
  }
}

// With no matching hint the reason is Detail alone, as for EHOSTDOWN. EACCES read by the backend
// gets the backend's permission hint.
std::string PortErrorReason(const PortError& e, PortReader reader) {
  std::optional<Msg> hint;
  switch (e.Errno()) {
    case EACCES:
    case EPERM:
      hint = reader == PortReader::Backend ? Msg::HintNoPermissionBackend : Msg::HintNoPermission;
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

std::string PortOpenMessage(const PortError& e, PortReader reader) {
  // The device or server the detail names comes before its colon.
  const std::string& detail = e.Detail();
  // With no ": " in the detail, find gives npos and the whole detail is used. For example,
  // "/dev/lp0: No such file" gives "/dev/lp0".
  const std::string port = detail.substr(0, detail.find(": "));
  std::string first = e.Headline();
  // A headline set by the thrower always wins; errno only picks one when it is empty.
  if (first.empty()) {
    switch (e.Errno()) {
      case ENOENT:
      case ENODEV:
        first = Format(Msg::PortNotFound, port.c_str());
        break;
      case EACCES:
      case EPERM:
        first = Format(Msg::PortNoPermission, port.c_str());
        break;
      case ECONNREFUSED:
      case ETIMEDOUT:
      case EHOSTUNREACH:
      case ENETUNREACH:
        first = Format(Msg::PortServerUnreachable, port.c_str());
        break;
      default:
        first = Text(Msg::OpenPortError);  // a port in use, and everything else
        break;
    }
  }
  return first + "\n" + PortErrorReason(e, reader);
}

void SetPortRaw(int fd) {
  termios t{};
  // On a non-terminal tcgetattr fails and nothing changes. TCSANOW applies the raw settings at
  // once, without waiting for output.
  if (::tcgetattr(fd, &t) != 0) return;
  ::cfmakeraw(&t);
  ::tcsetattr(fd, TCSANOW, &t);
}

PortHint PortHintFromStatus(int status) {
  // Paper out is tested first, so a status with paper out and not selected gives PaperOut.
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
  // A failed ioctl gives None, the same as a status that reports nothing wrong.
  if (::ioctl(fd, LPGETSTATUS, &status) != 0) return PortHint::None;
  return PortHintFromStatus(status);
}

}  // namespace kelvora
