#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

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
bool ReplaceByRename(const std::string& target, std::string_view data, mode_t mode, bool durable,
                     bool& noTemporary) {
  const std::string folder = FolderOf(target);
  std::vector<char> name;
  const int fd = MakeTemporary(folder, NameOf(target), name);
  if (fd < 0) {
    noTemporary = errno == EACCES || errno == EPERM || errno == EROFS;
    return false;
  }
  bool ok = ::fchmod(fd, mode) == 0 && WriteAllAt(fd, data) && (!durable || ::fsync(fd) == 0);
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(name.data(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(name.data());
    return false;
  }
  if (durable) SyncFolder(folder);  // makes the rename itself durable
  return true;
}

// Copies all of `from` (from its start) into `to` (from its start) on disk, a piece at a time:
// a file of any size costs no memory. The kernel copies where it can.
bool CopyContents(int from, int to) {
  off_t in = 0, out = 0;
  for (;;) {
    const ssize_t n = ::copy_file_range(from, &in, to, &out, 1 << 30, 0);
    if (n > 0) continue;
    if (n == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) return false;
    break;  // no kernel copy between these files: by hand from where it got
  }
  char buf[64 * 1024];
  for (;;) {
    const ssize_t got = ::pread(from, buf, sizeof buf, in);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::pwrite(to, buf + done, static_cast<size_t>(got - done), out);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
      out += put;
    }
    in += got;
  }
}

// Keeps the target's bytes in a file of its own while the target is rewritten: beside it when the
// folder allows, else in the temporary folder. The copy is made on disk, never in memory. Its
// path goes into `made`; false when there is none.
bool SafeCopy(const std::string& target, int source, std::vector<char>& made) {
  const char* tmp = std::getenv("TMPDIR");
  for (const std::string& folder :
       {FolderOf(target), std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp")}) {
    const int fd = MakeTemporary(folder, NameOf(target), made);
    if (fd < 0) continue;
    bool ok = ::fchmod(fd, 0600) == 0 && CopyContents(source, fd) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) return true;
    ::unlink(made.data());
  }
  return false;
}

bool Rewrite(int fd, std::string_view data) {
  return WriteAllAt(fd, data) && ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 &&
         ::fsync(fd) == 0;
}

// The safe copy's bytes back into the target, whatever the new ones left there.
bool PutBack(int fd, const char* copy) {
  const int from = ::open(copy, O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  struct stat st {};
  bool ok = ::fstat(from, &st) == 0 && CopyContents(from, fd) && ::ftruncate(fd, st.st_size) == 0 &&
            ::fsync(fd) == 0;
  ::close(from);
  return ok;
}

// For a file with more than one name, or in a folder the user may not write: the file itself is
// rewritten, so that it stays the one file under all its names. Its old bytes are copied aside on
// disk first (a file of gigabytes costs no memory) and put back if the new ones do not all get
// there.
bool RewriteInPlace(const std::string& target, std::string_view data) {
  const int fd = ::open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  std::vector<char> copy;
  bool copied = false;
  try {
    copied = SafeCopy(target, fd, copy);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    throw;
  }
  if (!copied) {
    ::close(fd);
    return false;
  }
  bool ok = Rewrite(fd, data);
  bool restored = ok || PutBack(fd, copy.data());
  restored = (::close(fd) == 0) && restored;
  // A copy whose bytes did not get back is left for the user.
  if (restored) ::unlink(copy.data());
  return ok && restored;
}

// The steps of WriteFileAtomically; may run out of memory before it makes a file.
bool ReplaceFile(const std::string& path, std::string_view data, bool durable) {
  if (path.empty()) return false;
  const std::optional<std::string> resolved = ResolveTarget(path);
  if (!resolved) return false;
  const std::string& target = *resolved;

  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return false;
    bool noTemporary = false;
    return ReplaceByRename(target, data, NewFileMode(), durable, noTemporary);
  }
  if (!S_ISREG(st.st_mode)) return false;  // never replace a folder or a device
  // A file the user may not write stays as it is, although the folder would let us replace it.
  if (::access(target.c_str(), W_OK) != 0) return false;
  // A rename would give the other names of a hard-linked file the old bytes.
  if (st.st_nlink > 1) return RewriteInPlace(target, data);
  bool noTemporary = false;
  if (ReplaceByRename(target, data, st.st_mode & 07777, durable, noTemporary)) return true;
  // A folder that takes no new file: the file itself is still the user's to write.
  return noTemporary && RewriteInPlace(target, data);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view data, bool* outOfMemory,
                         Durability durability) noexcept {
  if (outOfMemory != nullptr) *outOfMemory = false;
  // No temporary file exists while anything allocates: a shortage is a failure like any other,
  // the old file untouched.
  try {
    return ReplaceFile(path, data, durability == Durability::Synced);
  } catch (const std::bad_alloc&) {
    if (outOfMemory != nullptr) *outOfMemory = true;
    return false;
  }
}

}  // namespace kelvora
