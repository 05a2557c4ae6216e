// The printer's port on Linux: a character device (parallel lp, USB printer, or a pseudo-terminal
// such as the virtual printer) opened for nonblocking writes.
#pragma once

#include <stdexcept>
#include <string>

#include "print/link/unique_fd.h"
#include "print/link/watchdog.h"

namespace kelvora {

// Opening the port failed. what() is the text for the user (one of the MSG_ texts of
// platform/messages.h); Detail() names the device and the system's reason, for a log or a terminal;
// Errno() is the system's error number behind it (0 when there is none).
class PortError : public std::runtime_error {
 public:
  PortError(const char* text, std::string detail, int err = 0)
      : std::runtime_error(text), detail_(std::move(detail)), errno_(err) {}
  const std::string& Detail() const { return detail_; }
  int Errno() const { return errno_; }

 private:
  std::string detail_;
  int errno_;
};

// The line shown under "打开端口出错，请查看正打开的端口是否正在被使用。": the device and the
// system's reason, with what to do about a port the user may not open, one in use by another
// job, or one that is not there.
std::string PortErrorReason(const PortError& e);

// How a device reports a printer that does not take data.
enum class PortKind {
  ParallelLp,  // lp: always "ready"; paper out or off-line surface as EAGAIN/ENOSPC/EIO
  UsbPrinter,  // usblp: poll works; EIO means unplugged
  Terminal,    // a pseudo-terminal or serial line: poll works; EIO or a hang-up means gone
  Socket,      // a print server's TCP port: poll works; a reset or a hang-up means gone
  Other,       // any other character device (/dev/full, /dev/null)
};

// Opens `path` for writing only (O_NONBLOCK, O_NOCTTY, O_CLOEXEC), checks that it is a character
// device and takes it for this job alone: an exclusive advisory lock on every device, and on a
// terminal its exclusive mode (no further opens). Throws PortError with "无法打开并口资源！" when
// it cannot be opened or another job holds it (EBUSY, also from the lp and usblp drivers), and
// "得到的文件句柄不为并口句柄！" (after closing it) when it is not a character device.
UniqueFd OpenPortDevice(const std::string& path, PortKind* kind);

// Gives the port up: a terminal leaves its exclusive mode (it may outlive the job, as the
// virtual printer's does), then the descriptor is closed, and with it the lock.
void ClosePortDevice(UniqueFd& fd, PortKind kind);

// Discards pending output. A terminal is also put into raw mode first, so that bytes pass
// unchanged; an lp device has nothing to purge.
void PurgePort(int fd);

// Reads the printer's status lines (LPGETSTATUS, asked of printer devices only) as a hint; None
// when the device does not answer or reports nothing wrong. This is the link's "clear the error
// state".
PortHint ReadPortHint(int fd, PortKind kind);
// The hint in an IEEE 1284 status byte: paper out beats off-line.
PortHint PortHintFromStatus(int status);

}  // namespace kelvora
