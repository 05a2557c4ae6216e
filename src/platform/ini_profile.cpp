#include "platform/ini_profile.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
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

bool MakeFolders(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

IniProfile::IniProfile(std::string path) : path_(std::move(path)) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  SetText(text.str());
}

void IniProfile::SetText(std::string_view text) {
  lines_.clear();
  std::string section;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    pos = end + 1;

    Line line{std::string(raw), {}, {}, false, false};
    std::string_view t = TrimView(raw);
    if (!t.empty() && t.front() == '[') {
      size_t close = t.find(']');
      line.isSection = true;
      line.section = std::string(TrimView(t.substr(1, close == std::string_view::npos
                                                          ? std::string_view::npos
                                                          : close - 1)));
    } else if (!t.empty() && t.front() != ';') {
      size_t eq = t.find('=');
      line.isKey = true;
      line.key = std::string(TrimView(t.substr(0, eq)));
    }
    lines_.push_back(std::move(line));
  }
}

std::string IniProfile::Text() const {
  std::string out;
  for (const Line& l : lines_) {
    out += l.raw;
    out += '\n';
  }
  return out;
}

int IniProfile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].isSection && SameName(lines_[i].section, TrimView(section))) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

size_t IniProfile::SectionEnd(size_t s) const {
  size_t i = s + 1;
  while (i < lines_.size() && !lines_[i].isSection) ++i;
  return i;
}

int IniProfile::FindKey(std::string_view section, std::string_view key) const {
  int s = FindSection(section);
  if (s < 0) return -1;
  size_t end = SectionEnd(static_cast<size_t>(s));
  for (size_t i = static_cast<size_t>(s) + 1; i < end; ++i) {
    if (lines_[i].isKey && SameName(lines_[i].key, TrimView(key))) return static_cast<int>(i);
  }
  return -1;
}

bool IniProfile::HasKey(std::string_view section, std::string_view key) const {
  return FindKey(section, key) >= 0;
}

std::string IniProfile::GetString(std::string_view section, std::string_view key,
                                  std::string_view def) const {
  int k = FindKey(section, key);
  if (k < 0) return std::string(def);
  const std::string& raw = lines_[static_cast<size_t>(k)].raw;
  size_t eq = raw.find('=');
  if (eq == std::string::npos) return {};
  return Unquote(TrimView(std::string_view(raw).substr(eq + 1)));
}

int IniProfile::GetInt(std::string_view section, std::string_view key, int def) const {
  if (!HasKey(section, key)) return def;
  std::string v = GetString(section, key);
  if (v.empty()) return def;
  return LeadingInt(v);
}

bool IniProfile::WriteString(std::string_view section, std::string_view key,
                             std::string_view value) {
  std::string k(TrimView(key));
  int at = FindKey(section, key);
  if (at >= 0) {
    // The key keeps the spelling it has in the file.
    Line& line = lines_[static_cast<size_t>(at)];
    line.raw = line.key + "=" + std::string(value);
  } else {
    std::string raw = k + "=" + std::string(value);
    int s = FindSection(section);
    if (s < 0) {
      std::string name(TrimView(section));
      lines_.push_back(Line{"[" + name + "]", name, {}, true, false});
      s = static_cast<int>(lines_.size()) - 1;
    }
    // After the section's last key, before any blank lines that separate it from the next.
    size_t end = SectionEnd(static_cast<size_t>(s));
    while (end > static_cast<size_t>(s) + 1 && TrimView(lines_[end - 1].raw).empty()) --end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), Line{raw, {}, k, false, true});
  }
  return Save();
}

bool IniProfile::WriteInt(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniProfile::DeleteSection(std::string_view section) {
  int s = FindSection(section);
  if (s < 0) return true;
  size_t end = SectionEnd(static_cast<size_t>(s));
  lines_.erase(lines_.begin() + s, lines_.begin() + static_cast<std::ptrdiff_t>(end));
  return Save();
}

bool IniProfile::Save() const {
  if (path_.empty()) return true;
  if (!MakeFolders(path_)) return false;
  return WriteFileAtomically(path_, Text());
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
