#include "platform/streamed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/replace_steps.h"

namespace kelvora {
namespace {

constexpr size_t kBufferSize = 64 * 1024;

}  // namespace

StreamedFile::StreamedFile(std::string path) : path_(std::move(path)) {}

StreamedFile::~StreamedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!tempName_.empty()) ::unlink(tempName_.c_str());
}

bool StreamedFile::Open() {
  if (path_.empty() || fd_ >= 0) return false;
  // The same file a save would change: the end of a chain of links, made when it is missing.
  const std::optional<std::string> target = ResolveTarget(path_);
  if (!target) return false;
  target_ = *target;
  mode_t mode = NewFileMode();
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    // Never a folder or a device; a file the user may not write stays as it is.
    if (!S_ISREG(st.st_mode) || ::access(target_.c_str(), W_OK) != 0) return false;
    mode = st.st_mode & 07777;
  }
  std::vector<char> name;
  fd_ = MakeTemporary(FolderOf(target_), NameOf(target_), name);
  if (fd_ < 0) return false;
  tempName_ = name.data();
  if (::fchmod(fd_, mode) != 0) {
    failed_ = true;
    return false;
  }
  buffer_.reserve(kBufferSize);
  return true;
}

bool StreamedFile::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  if (buffer_.size() + bytes.size() > kBufferSize && !Flush()) return false;
  buffer_.append(bytes);  // a piece larger than the buffer goes out at once
  if (buffer_.size() >= kBufferSize && !Flush()) return false;
  size_ += bytes.size();
  return true;
}

bool StreamedFile::Flush() {
  const char* p = buffer_.data();
  size_t left = buffer_.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool StreamedFile::Commit() {
  if (fd_ < 0 || failed_ || !Flush()) return false;
  bool ok = ::fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (!ok || ::rename(tempName_.c_str(), target_.c_str()) != 0) {
    failed_ = true;
    return false;
  }
  tempName_.clear();
  SyncFolder(FolderOf(target_));  // makes the rename itself durable
  return true;
}

}  // namespace kelvora
