#include "platform/ini_profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/atomic_file.h"
#include "platform/messages.h"
#include "platform/regular_file.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// A value in matching quotes loses them, as the private-profile reader does.
std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return std::string(v.substr(1, v.size() - 2));
  }
  return std::string(v);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The text with every line ended by one '\n' and no CR before it: a line kept with one would save
// as CR LF and read back as another line than the one in memory.
std::string Normalized(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 1);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    out.append(raw);
    out.push_back('\n');
    pos = end + 1;
  }
  return out;
}

// The folder of the profile, locked for one read-change-write of the file: two copies of the
// program writing at once each keep the other's key. Unlocked when it goes; a folder that cannot
// be locked (a network file system) is written without.
class FolderLock {
 public:
  explicit FolderLock(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// What a line is, read the way the private-profile functions read it.
enum class LineKind { Other, Section, Key };

LineKind Classify(std::string_view raw, std::string_view& name) {
  const std::string_view t = TrimView(raw);
  if (!t.empty() && t.front() == '[') {
    const size_t close = t.find(']');
    name =
        TrimView(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return LineKind::Section;
  }
  if (!t.empty() && t.front() != ';') {
    name = TrimView(t.substr(0, t.find('=')));
    return LineKind::Key;
  }
  return LineKind::Other;
}

bool MakeFolders(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

std::string ProblemText(const std::string& path, FileReadError error) {
  const Msg why = error == FileReadError::NotRegular ? Msg::ProfileNotRegular
                  : error == FileReadError::TooLarge ? Msg::ProfileTooLarge
                                                     : Msg::ProfileUnreadable;
  return Format(Msg::ProfileProblem, path.c_str(), Text(why));
}

}  // namespace

std::string IniProfile::Problem() const {
  return problem_ == FileReadError::None ? std::string() : ProblemText(path_, problem_);
}

IniProfile::IniProfile(std::string path) : path_(std::move(path)) {
  stamp_ = StampOf(path_);
  FileReadError error = FileReadError::None;
  if (std::optional<std::string> text = ReadRegularFile(path_, PROFILE_MAX_BYTES, &error)) {
    SetText(*text);
  } else if (error != FileReadError::Missing) {
    leftAlone_ = true;
    problem_ = error;
  }
}

void IniProfile::SetText(std::string_view text) { text_ = Normalized(text); }

IniProfile::Stamp IniProfile::StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
          static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
          static_cast<long long>(st.st_mtim.tv_nsec)};
}

FileReadError IniProfile::Refresh(bool force) const {
  if (path_.empty() || leftAlone_) return FileReadError::None;
  const Stamp now = StampOf(path_);
  if (now == stamp_ && !force) return FileReadError::None;
  stamp_ = now;
  FileReadError error = FileReadError::None;
  if (std::optional<std::string> text = ReadRegularFile(path_, PROFILE_MAX_BYTES, &error)) {
    text_ = Normalized(*text);
  } else if (error == FileReadError::Missing) {
    text_.clear();  // taken away: the defaults, until a write makes it again
    error = FileReadError::None;
  }
  // A file that can no longer be read keeps what was read of it before.
  return error;
}

template <typename Edit>
bool IniProfile::Change(Edit edit) {
  if (path_.empty()) {
    edit();
    return true;
  }
  if (leftAlone_) {
    edit();  // for this run; the file is not the program's to write
    return false;
  }
  if (!MakeFolders(path_)) {
    edit();
    return false;
  }
  const FolderLock lock(path_);
  // The file as it is now, with whatever was added to it since it was read.
  if (Refresh(true) != FileReadError::None) {
    edit();  // what cannot be read now is not written over
    return false;
  }
  const std::string before = text_;
  edit();
  if (text_ == before) return true;
  if (!WriteFileAtomically(path_, text_)) return false;
  Refresh(true);  // the stamp of the file as written
  return true;
}

bool IniProfile::NextLine(size_t& pos, Span& line) const {
  if (pos >= text_.size()) return false;
  line.begin = pos;
  line.end = text_.find('\n', pos);  // every line has one
  pos = line.end + 1;
  return true;
}

bool IniProfile::FindSection(std::string_view section, Span& header) const {
  const std::string_view wanted = TrimView(section);
  std::string_view name;
  size_t pos = 0;
  while (NextLine(pos, header)) {
    const std::string_view raw(text_.data() + header.begin, header.end - header.begin);
    if (Classify(raw, name) == LineKind::Section && SameName(name, wanted)) return true;
  }
  return false;
}

size_t IniProfile::SectionEnd(const Span& header) const {
  std::string_view name;
  size_t pos = header.end + 1;
  Span line;
  while (NextLine(pos, line)) {
    const std::string_view raw(text_.data() + line.begin, line.end - line.begin);
    if (Classify(raw, name) == LineKind::Section) return line.begin;
  }
  return text_.size();
}

bool IniProfile::FindKey(std::string_view section, std::string_view key, Span& line) const {
  Span header;
  if (!FindSection(section, header)) return false;
  const std::string_view wanted = TrimView(key);
  std::string_view name;
  size_t pos = header.end + 1;
  while (NextLine(pos, line)) {
    const std::string_view raw(text_.data() + line.begin, line.end - line.begin);
    const LineKind kind = Classify(raw, name);
    if (kind == LineKind::Section) return false;
    if (kind == LineKind::Key && SameName(name, wanted)) return true;
  }
  return false;
}

bool IniProfile::HasKey(std::string_view section, std::string_view key) const {
  Refresh();
  Span line;
  return FindKey(section, key, line);
}

std::string IniProfile::GetString(std::string_view section, std::string_view key,
                                  std::string_view def) const {
  Refresh();
  Span line;
  if (!FindKey(section, key, line)) return std::string(def);
  const std::string_view raw(text_.data() + line.begin, line.end - line.begin);
  const size_t eq = raw.find('=');
  if (eq == std::string_view::npos) return {};
  return Unquote(TrimView(raw.substr(eq + 1)));
}

int IniProfile::GetInt(std::string_view section, std::string_view key, int def) const {
  if (!HasKey(section, key)) return def;
  std::string v = GetString(section, key);
  if (v.empty()) return def;
  return LeadingInt(v);
}

bool IniProfile::CanStoreValue(std::string_view value) { return !HasLineBreak(value); }

std::string IniProfile::StoredValue(std::string_view value) {
  // Read back, a value loses the blanks at its ends and a pair of quotes round it.
  const bool changes = TrimView(value).size() != value.size() ||
                       (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front());
  return changes ? "\"" + std::string(value) + "\"" : std::string(value);
}

bool IniProfile::WriteString(std::string_view section, std::string_view key,
                             std::string_view value) {
  // Anything that would not read back as written could add sections or keys of its own.
  const std::string_view name = TrimView(section);
  const std::string_view k = TrimView(key);
  if (HasLineBreak(section) || name.find(']') != std::string_view::npos || HasLineBreak(key) ||
      k.empty() || k.find('=') != std::string_view::npos || k.front() == '[' || k.front() == ';' ||
      !CanStoreValue(value)) {
    return false;
  }
  const std::string stored = StoredValue(value);
  return Change([&] {
    Span line;
    if (FindKey(section, key, line)) {
      // The key keeps the spelling it has in the file.
      std::string_view existing;
      Classify(std::string_view(text_.data() + line.begin, line.end - line.begin), existing);
      std::string replacement = std::string(existing) + "=" + stored;
      text_.replace(line.begin, line.end - line.begin, replacement);
      return;
    }
    Span header;
    if (!FindSection(section, header)) {
      text_ += "[" + std::string(name) + "]\n";
      header.begin = text_.size() - name.size() - 3;
      header.end = text_.size() - 1;
    }
    // After the section's last key, before the blank lines and comments that separate it from
    // the next (a comment there tells of what follows it).
    size_t at = SectionEnd(header);
    while (at > header.end + 1) {
      const size_t prev = text_.rfind('\n', at - 2) + 1;  // start of the line before `at`
      const std::string_view t = TrimView(std::string_view(text_.data() + prev, at - 1 - prev));
      if (!t.empty() && t.front() != ';') break;
      at = prev;
    }
    text_.insert(at, std::string(k) + "=" + stored + "\n");
  });
}

bool IniProfile::WriteInt(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniProfile::DeleteSection(std::string_view section) {
  return Change([&] {
    Span header;
    if (FindSection(section, header)) text_.erase(header.begin, SectionEnd(header) - header.begin);
  });
}

std::string DefaultProfilePath() {
  if (const char* p = std::getenv("KELVORA_PROFILE"); p != nullptr && *p != '\0') return p;
  std::string base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && *x == '/') {
    base = x;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
      const passwd* pw = ::getpwuid(::getuid());
      home = pw != nullptr ? pw->pw_dir : "/tmp";
    }
    base = std::string(home) + "/.config";
  }
  return base + "/Kelvora/Kelvora.ini";
}

}  // namespace kelvora
