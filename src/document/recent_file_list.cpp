#include "document/recent_file_list.h"

#include <algorithm>
#include <filesystem>

#include "platform/profile_keys.h"

namespace kelvora {

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(path, ec);
  if (ec) return path;
  return abs.lexically_normal().string();
}

std::string RecentFileList::Entry(int n) const {
  return (n >= 1 && n <= Count()) ? entries_[static_cast<size_t>(n - 1)] : std::string();
}

void RecentFileList::Add(const std::string& path) {
  std::string abs = AbsolutePath(path);
  // A path the profile cannot hold (a line break in a file name) is not kept: written out, it
  // would become sections and keys of its own.
  if (abs.empty() || !IniProfile::CanStoreValue(abs)) return;
  entries_.erase(std::remove(entries_.begin(), entries_.end(), abs), entries_.end());
  entries_.insert(entries_.begin(), abs);
  if (entries_.size() > kSize) entries_.resize(kSize);
}

void RecentFileList::Load(const IniProfile& profile) {
  entries_.clear();
  for (int n = 1; n <= kSize; ++n) {
    // As it was stored: a name may begin or end with a blank (written in quotes then).
    std::string p = profile.GetString(PROFILE_RECENT, RecentFileKey(n), "");
    if (!p.empty()) entries_.push_back(std::move(p));
  }
}

bool RecentFileList::Save(IniProfile& profile) const {
  bool ok = profile.DeleteSection(PROFILE_RECENT);
  for (int n = 1; n <= Count(); ++n) {
    ok = profile.WriteString(PROFILE_RECENT, RecentFileKey(n), Entry(n)) && ok;
  }
  return ok;
}

}  // namespace kelvora
