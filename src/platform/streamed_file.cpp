#include "platform/streamed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace kelvora {
namespace {

constexpr size_t kBufferSize = 64 * 1024;

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

StreamedFile::StreamedFile(std::string path) : path_(std::move(path)) {}

StreamedFile::~StreamedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!tempName_.empty()) ::unlink(tempName_.c_str());
}

bool StreamedFile::Open() {
  if (path_.empty() || fd_ >= 0) return false;
  target_ = path_;
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char real[PATH_MAX];
    if (::realpath(path_.c_str(), real) != nullptr) target_ = real;
  }
  mode_t mask = ::umask(0);
  ::umask(mask);
  mode_t mode = static_cast<mode_t>(0666 & ~mask);
  if (::stat(target_.c_str(), &st) == 0) {
    // Never a folder or a device; a file the user may not write stays as it is.
    if (!S_ISREG(st.st_mode) || ::access(target_.c_str(), W_OK) != 0) return false;
    mode = st.st_mode & 07777;
  }
  std::string tmpl = target_ + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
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
  // Make the rename itself durable.
  int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace kelvora
