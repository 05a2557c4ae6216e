#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/regular_file.h"
#include "platform/replace_steps.h"

namespace kelvora {
namespace {

bool WriteAllAt(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  off_t at = 0;
  while (left > 0) {
    ssize_t n = ::pwrite(fd, p, left, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    at += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// The usual way: a temporary file in the folder, synced, renamed over the target.
bool ReplaceByRename(const std::string& target, std::string_view data, mode_t mode,
                     bool& noTemporary) {
  const std::string folder = FolderOf(target);
  std::vector<char> name;
  const int fd = MakeTemporary(folder, NameOf(target), name);
  if (fd < 0) {
    noTemporary = errno == EACCES || errno == EPERM || errno == EROFS;
    return false;
  }
  bool ok = ::fchmod(fd, mode) == 0 && WriteAllAt(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(name.data(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(name.data());
    return false;
  }
  SyncFolder(folder);  // makes the rename itself durable
  return true;
}

// Keeps `old` in a file of its own while the target is rewritten: beside the target when the
// folder allows, else in the temporary folder. The path of the copy, or nothing.
std::optional<std::string> SafeCopy(const std::string& target, std::string_view old) {
  const char* tmp = std::getenv("TMPDIR");
  for (const std::string& folder :
       {FolderOf(target), std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp")}) {
    std::vector<char> name;
    const int fd = MakeTemporary(folder, NameOf(target), name);
    if (fd < 0) continue;
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAllAt(fd, old) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) return std::string(name.data());
    ::unlink(name.data());
  }
  return std::nullopt;
}

bool Rewrite(int fd, std::string_view data) {
  return WriteAllAt(fd, data) && ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 &&
         ::fsync(fd) == 0;
}

// For a file with more than one name, or in a folder the user may not write: the file itself is
// rewritten, so that it stays the one file under all its names. Its old bytes are kept in a safe
// copy first and written back if the new ones do not all get there.
bool RewriteInPlace(const std::string& target, std::string_view data) {
  const std::optional<std::string> old = ReadRegularFile(target, static_cast<size_t>(-1));
  if (!old) return false;
  const std::optional<std::string> copy = SafeCopy(target, *old);
  if (!copy) return false;
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    ::unlink(copy->c_str());
    return false;
  }
  bool ok = Rewrite(fd, data);
  bool restored = ok || Rewrite(fd, *old);
  restored = (::close(fd) == 0) && restored;
  // A copy whose bytes did not get back is left for the user.
  if (restored) ::unlink(copy->c_str());
  return ok && restored;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view data) {
  if (path.empty()) return false;
  const std::optional<std::string> resolved = ResolveTarget(path);
  if (!resolved) return false;
  const std::string& target = *resolved;

  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return false;
    bool noTemporary = false;
    return ReplaceByRename(target, data, NewFileMode(), noTemporary);
  }
  if (!S_ISREG(st.st_mode)) return false;  // never replace a folder or a device
  // A file the user may not write stays as it is, although the folder would let us replace it.
  if (::access(target.c_str(), W_OK) != 0) return false;
  // A rename would give the other names of a hard-linked file the old bytes.
  if (st.st_nlink > 1) return RewriteInPlace(target, data);
  bool noTemporary = false;
  if (ReplaceByRename(target, data, st.st_mode & 07777, noTemporary)) return true;
  // A folder that takes no new file: the file itself is still the user's to write.
  return noTemporary && RewriteInPlace(target, data);
}

}  // namespace kelvora
