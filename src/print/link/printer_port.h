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
// Errno() is the system's error number behind it (0 when there is none); Headline() is the first
// line of the message when the cause has words of its own ("找不到端口 /dev/usb/lp7"), else empty.
class PortError : public std::runtime_error {
 public:
  PortError(const char* text, std::string detail, int err = 0, std::string headline = {})
      : std::runtime_error(text),
        detail_(std::move(detail)),
        errno_(err),
        headline_(std::move(headline)) {}
  const std::string& Detail() const { return detail_; }
  int Errno() const { return errno_; }
  const std::string& Headline() const { return headline_; }
  // The port is busy, absent or not ready: the same port may open later. A port the user may
  // not use, one that is not a device, or an address that names nothing will not.
  bool WorthWaiting() const;

 private:
  std::string detail_;
  int errno_;
  std::string headline_;
};

// Who reads the reason: a user at the window or the command line, or a CUPS administrator (the
// backend runs as user lp, and a permission is a matter of the device's group).
enum class PortReader { User, Backend };

// The line shown under the message's first line: the device and the system's reason, with what
// to do about a port the user may not open, one in use by another job, or one that is not there.
std::string PortErrorReason(const PortError& e, PortReader reader = PortReader::User);

// The whole message of a port that did not open: the cause's own first line where it has one
// ("找不到端口 /dev/usb/lp7"), else "打开端口出错，请查看正打开的端口是否正在被使用。"; then the
// reason.
std::string PortOpenMessage(const PortError& e, PortReader reader = PortReader::User);

// How a device reports a printer that does not take data.
enum class PortKind {
  ParallelLp,  // lp: always "ready"; paper out or off-line surface as EAGAIN/ENOSPC/EIO
  UsbPrinter,  // usblp: poll works; EIO means unplugged
  Terminal,    // a pseudo-terminal or serial line: poll works; EIO or a hang-up means gone
  Socket,      // a print server's TCP port: poll works; a reset or a hang-up means gone
  Other,       // any other character device (/dev/full, /dev/null)
};

// Opens `path` for writing only (O_NONBLOCK, O_NOCTTY, O_CLOEXEC), checks that it is a character
// device and takes it for this job alone with an exclusive lock on the open device, which the
// kernel releases when the descriptor is closed, also when its holder dies. Throws PortError with
// "无法打开并口资源！" when it cannot be opened or another job holds it (EBUSY, also from the lp
// and usblp drivers), and "得到的文件句柄不为并口句柄！" (after closing it) when it is not a
// character device (a file, a folder).
UniqueFd OpenPortDevice(const std::string& path, PortKind* kind);

// Gives the port up: the descriptor is closed, and with it the lock.
void ClosePortDevice(UniqueFd& fd, PortKind kind);

// A terminal is put into raw mode, so that bytes pass unchanged. Nothing is discarded: output
// still on its way belongs to the job before, which must reach the printer whole.
void SetPortRaw(int fd);

// Reads the printer's status lines (LPGETSTATUS, asked of printer devices only) as a hint; None
// when the device does not answer or reports nothing wrong. This is the link's "clear the error
// state".
PortHint ReadPortHint(int fd, PortKind kind);
// The hint in an IEEE 1284 status byte: paper out beats off-line.
PortHint PortHintFromStatus(int status);

}  // namespace kelvora
