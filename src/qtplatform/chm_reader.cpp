/*
 * Reads every object of a compiled help (.chm) file into memory without running chmlib in this
 * process. Open forks a child that opens the file with chmlib and writes each object's name and
 * bytes into a pipe, while the parent reads the pipe under a size limit and a time limit. The
 * parent then reaps the child, turns its exit code or signal into an error text, and parses the
 * stream into objects_ with ParseChmObjectStream. Find, Read and Names work only on that map. Fail
 * clears it, so a failed Open keeps no objects from an earlier file.
 */
#include "qtplatform/chm_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#if KELVORA_HAVE_CHMLIB
#include <chm_lib.h>
#endif

namespace kelvora {

namespace {

// What the child sends: per object a 4-byte name length, the name, an 8-byte size and the bytes
// (little-endian, this machine's order: both ends are the same program); then kEndMark.
constexpr std::uint32_t kEndMark = 0xFFFFFFFFu;
// Limits a name both when the child writes it and when the parent parses it, so a length field
// read from the pipe cannot ask for more than 1024 bytes.
constexpr std::uint32_t kMaxNameBytes = 1024;

// Exit codes of the child besides 0.
constexpr int kExitNoChm = 10;
// The parent turns these codes into its error texts. Any other nonzero code counts as damage.
constexpr int kExitDamaged = 11;
constexpr int kExitTooBig = 12;
constexpr int kExitPipe = 13;

#if KELVORA_HAVE_CHMLIB
// Loops because a pipe write may take fewer bytes than asked. EINTR retries, while an error or a
// zero-byte write returns false, and the child then exits with kExitPipe.
bool WriteAll(int fd, const void* data, std::size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

int CollectUnit(chmFile*, chmUnitInfo* ui, void* context) {
  // Copies each unit's info into the vector. Returning continue walks the whole directory.
  static_cast<std::vector<chmUnitInfo>*>(context)->push_back(*ui);
  return CHM_ENUMERATOR_CONTINUE;
}

// Runs in the child: only chmlib, the pipe and _exit.
[[noreturn]] void ExtractObjects(const std::string& path, int out, std::size_t maxTotal) {
  ::signal(SIGPIPE, SIG_IGN);
  rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);  // a crash on a bad file is expected, not worth a dump

  chmFile* h = chm_open(path.c_str());
  if (!h) ::_exit(kExitNoChm);
  std::vector<chmUnitInfo> units;
  // A directory that cannot be walked to its end is damage, not a smaller manual.
  if (!chm_enumerate(h, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectUnit, &units)) {
    ::_exit(kExitDamaged);
  }

  std::size_t total = 0;
  std::string data;
  for (chmUnitInfo& ui : units) {
    // strnlen keeps the name within the path array's size.
    std::string name(ui.path, ::strnlen(ui.path, sizeof ui.path));
    if (name.empty() || name.size() > kMaxNameBytes) ::_exit(kExitDamaged);
    // Written as a subtraction so the sum cannot overflow, since total never exceeds maxTotal.
    // Example: with maxTotal 100 and total 90, an object of 11 bytes exits with kExitTooBig.
    if (ui.length > maxTotal - total) ::_exit(kExitTooBig);
    data.resize(static_cast<std::size_t>(ui.length));
    if (ui.length > 0) {
      LONGINT64 got = chm_retrieve_object(h, &ui, reinterpret_cast<unsigned char*>(data.data()), 0,
                                          static_cast<LONGINT64>(ui.length));
      // Any short read is damage, so the parent never receives a cut-off object.
      if (got != static_cast<LONGINT64>(ui.length)) ::_exit(kExitDamaged);
    }
    total += data.size();
    std::uint32_t nameLen = static_cast<std::uint32_t>(name.size());
    std::uint64_t size = data.size();
    if (!WriteAll(out, &nameLen, sizeof nameLen) || !WriteAll(out, name.data(), name.size()) ||
        !WriteAll(out, &size, sizeof size) || !WriteAll(out, data.data(), data.size())) {
      ::_exit(kExitPipe);
    }
  }
  chm_close(h);
  // The end mark is written only after every object, so a stream without it means the child
  // stopped early.
  if (!WriteAll(out, &kEndMark, sizeof kEndMark)) ::_exit(kExitPipe);
  ::_exit(0);
}

#endif

// Adds a leading slash, so "index.htm" and "/index.htm" look up the same key.
std::string Normalised(std::string_view name) {
  std::string n(name);
  if (n.empty() || n.front() != '/') n.insert(n.begin(), '/');
  return n;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

bool ParseChmObjectStream(std::string_view s, std::map<std::string, std::string>& objects) {
  std::size_t pos = 0;
  // Compares n with what is left rather than computing pos + n, so a huge length cannot wrap
  // around. pos never passes s.size().
  auto take = [&](void* to, std::size_t n) {
    if (s.size() - pos < n) return false;
    std::memcpy(to, s.data() + pos, n);
    pos += n;
    return true;
  };
  for (;;) {
    std::uint32_t nameLen = 0;
    if (!take(&nameLen, sizeof nameLen)) return false;
    // The end mark must be the last four bytes; anything after it fails the parse.
    if (nameLen == kEndMark) return pos == s.size();
    if (nameLen == 0 || nameLen > kMaxNameBytes || s.size() - pos < nameLen) return false;
    std::string name(s.substr(pos, nameLen));
    pos += nameLen;
    std::uint64_t size = 0;
    if (!take(&size, sizeof size) || s.size() - pos < size) return false;
    // If a name repeats, the later object's bytes are kept.
    objects[name] = std::string(s.substr(pos, static_cast<std::size_t>(size)));
    pos += static_cast<std::size_t>(size);
  }
}

// Decided at build time.
bool ChmReader::Available() { return KELVORA_HAVE_CHMLIB != 0; }

bool ChmReader::Open(const std::string& path) { return Open(path, Limits{}); }

bool ChmReader::Fail(std::string why) {
  objects_.clear();
  open_ = false;
  error_ = std::move(why);
  return false;
}

// State is reset first, so every failure path, including the build without chmlib, leaves the
// reader closed and empty.
bool ChmReader::Open(const std::string& path, const Limits& limits) {
  objects_.clear();
  open_ = false;
  error_.clear();
#if !KELVORA_HAVE_CHMLIB
  (void)path;
  (void)limits;
  return Fail("this build cannot read .chm files (chmlib was missing)");
#else
  struct stat st {};
  // These checks run before the fork so that errors give a precise reason. A path that is not a
  // regular file is refused.
  if (::stat(path.c_str(), &st) != 0) return Fail(path + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Fail(path + ": not a file");
  if (::access(path.c_str(), R_OK) != 0) return Fail(path + ": " + std::strerror(errno));

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return Fail(std::string("pipe: ") + std::strerror(errno));
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return Fail(std::string("fork: ") + std::strerror(errno));
  }
  // The child never returns from ExtractObjects. The parent must close its own write end next, or
  // read would never see end of file.
  if (pid == 0) {
    ::close(fds[0]);
    ExtractObjects(path, fds[1], limits.maxTotalBytes);
  }
  ::close(fds[1]);

  // Read while the child writes, up to the size limit (names and sizes add a little) and the
  // time limit; then collect the child.
  const auto deadline = std::chrono::steady_clock::now() + limits.timeout;
  // The stream also carries framing, 12 bytes plus the name for each object, so 1 MiB is allowed
  // on top of the objects' total.
  const std::size_t maxStream = limits.maxTotalBytes + (1u << 20);
  std::string stream;
  std::string failure;
  char buf[65536];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      failure = "reading took too long";
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    // Waits at most one second at a time so the deadline is checked again.
    int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (r < 0 && errno != EINTR) {
      failure = std::string("poll: ") + std::strerror(errno);
      break;
    }
    // A timeout or EINTR loops back to the deadline check.
    if (r <= 0) continue;
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the child is done (or gone)
    if (stream.size() + static_cast<std::size_t>(n) > maxStream) {
      failure = "too large";
      break;
    }
    stream.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);

  // Collect the child; one still running after closing its output gets until the deadline.
  if (!failure.empty()) ::kill(pid, SIGKILL);
  int status = 0;
  // Polls with WNOHANG every millisecond instead of blocking, so a child that never exits is
  // killed at the deadline. A child that was already killed is only waited for.
  for (bool killed = !failure.empty();;) {
    pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return Fail(std::string("waitpid: ") + std::strerror(errno));
    if (!killed && std::chrono::steady_clock::now() >= deadline) {
      failure = "reading took too long";
      ::kill(pid, SIGKILL);
      killed = true;
    }
    ::usleep(1000);
  }
  if (!failure.empty()) return Fail(path + ": " + failure);
  if (WIFSIGNALED(status)) return Fail(path + ": damaged (the reader stopped on it)");
  // Example: a child that exits with 10 gives "not a compiled help file", 12 gives "too large",
  // and 11 or 13 give "damaged".
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    switch (WEXITSTATUS(status)) {
      case kExitNoChm:
        return Fail(path + ": not a compiled help file");
      case kExitTooBig:
        return Fail(path + ": too large");
      default:
        return Fail(path + ": damaged");
    }
  }
  // Even when the child exits with 0, its stream must parse all the way to the end mark.
  if (!ParseChmObjectStream(stream, objects_)) return Fail(path + ": damaged");
  open_ = true;
  return true;
#endif
}

const std::string* ChmReader::Find(std::string_view name) const {
  if (!open_) return nullptr;
  std::string key = Normalised(name);
  // Tries an exact match first. Otherwise it scans every name ignoring case and returns the first
  // match in the map's sorted order.
  if (auto it = objects_.find(key); it != objects_.end()) return &it->second;
  for (const auto& [n, data] : objects_) {
    if (SameIgnoringCase(n, key)) return &data;
  }
  return nullptr;
}

std::optional<std::string> ChmReader::Read(std::string_view name) const {
  if (const std::string* data = Find(name)) return *data;
  return std::nullopt;
}

// Names come out in the map's sorted order, as the child sent them.
std::vector<std::string> ChmReader::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : objects_) names.push_back(entry.first);
  return names;
}

}  // namespace kelvora
