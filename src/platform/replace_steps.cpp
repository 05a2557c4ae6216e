#include "platform/replace_steps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace kelvora {
namespace {

// Links followed before a path counts as a loop (the system's own limit).
constexpr int kMaxLinks = 40;

}  // namespace

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> ResolveTarget(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::vector<char> link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<size_t>(n) >= link.size()) return std::nullopt;
    const std::string next(link.data(), static_cast<size_t>(n));
    p = next.front() == '/' ? next : FolderOf(p) + "/" + next;
  }
  return std::nullopt;
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

int MakeTemporary(const std::string& folder, const std::string& name, std::vector<char>& made) {
  const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const size_t limit = max > 0 ? static_cast<size_t>(max) : NAME_MAX;
  // The target's name with a suffix while that stays within the limits of a name and of a whole
  // path (a target close to PATH_MAX has no room for the suffix), else a short name of its own.
  const std::string beside = folder + "/" + name + ".XXXXXX";
  std::string tmpl =
      name.size() + 7 <= limit && beside.size() < PATH_MAX ? beside : folder + "/.kelvora-XXXXXX";
  made.assign(tmpl.begin(), tmpl.end());
  made.push_back('\0');
  return ::mkostemp(made.data(), O_CLOEXEC);
}

bool SyncFolder(const std::string& folder) {
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  ::fsync(dir);
  ::close(dir);
  return true;
}

}  // namespace kelvora
