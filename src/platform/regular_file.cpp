/*
 * Opens a path read-only and non-blocking, then checks through fstat that the opened descriptor is
 * a regular file. ReadRegularFile builds on that open: it refuses a file whose size exceeds the
 * limit, then reads it in 64 KiB chunks and rechecks the limit as data arrives. Both report why
 * they failed through an optional FileReadError.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelvora {

int OpenRegularFile(const std::string& path, off_t* size, FileReadError* error) {
  FileReadError ignored;
  // Binding to a local when no error pointer is given lets every step below assign the reason
  // unconditionally.
  FileReadError& why = error != nullptr ? *error : ignored;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why =
        (errno == ENOENT || errno == ENOTDIR) ? FileReadError::Missing : FileReadError::Unreadable;
    return -1;
  }
  struct stat st {};
  // Checking the descriptor rather than the path tests the very file that was opened.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = FileReadError::NotRegular;
    ::close(fd);
    return -1;
  }
  if (size != nullptr) *size = st.st_size;
  why = FileReadError::None;
  return fd;
}

std::optional<std::string> ReadRegularFile(const std::string& path, size_t limit,
                                           FileReadError* error) {
  FileReadError ignored;
  FileReadError& why = error != nullptr ? *error : ignored;
  off_t size = 0;
  const int fd = OpenRegularFile(path, &size, &why);
  if (fd < 0) return std::nullopt;
  if (static_cast<size_t>(size) > limit) {
    why = FileReadError::TooLarge;
    ::close(fd);
    return std::nullopt;
  }
  std::string data;
  data.reserve(static_cast<size_t>(size));
  char buf[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;
    // A read error, or a file that grew past the limit while we read it.
    if (got < 0 || data.size() + static_cast<size_t>(got) > limit) {
      why = got < 0 ? FileReadError::Unreadable : FileReadError::TooLarge;
      ::close(fd);
      return std::nullopt;
    }
    data.append(buf, static_cast<size_t>(got));
  }
  ::close(fd);
  return data;
}

}  // namespace kelvora
