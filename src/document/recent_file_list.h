// The most recently opened or saved files, most recent first, as absolute paths.
#pragma once

#include <string>
#include <vector>

#include "platform/ini_profile.h"

namespace kelvora {

class RecentFileList {
 public:
  static constexpr int kSize = 3;

  const std::vector<std::string>& Entries() const { return entries_; }
  int Count() const { return static_cast<int>(entries_.size()); }
  // Entry n (1-based); "" when there is none.
  std::string Entry(int n) const;

  // Makes `path` absolute against the working folder and puts it on top; a path already in the
  // list moves up, a fourth entry pushes the oldest out. A path with a line break is not added.
  void Add(const std::string& path);

  // "Recent File List" / "File1".."File3".
  void Load(const IniProfile& profile);
  // Rewrites the section with the list.
  bool Save(IniProfile& profile) const;

 private:
  std::vector<std::string> entries_;
};

std::string AbsolutePath(const std::string& path);

}  // namespace kelvora
