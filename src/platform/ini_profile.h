// The INI profile store: sections and keys read with the rules of the Windows private-profile
// functions, written back line by line so that other sections, keys and comments are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

class IniProfile {
 public:
  // A profile kept in memory only (tests, or no writable location).
  IniProfile() = default;
  // A profile backed by a file; a missing or unreadable file reads as empty.
  explicit IniProfile(std::string path);

  const std::string& Path() const { return path_; }

  // Section and key names compare without regard to case. A missing key gives `def`.
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view def = {}) const;
  // Leading white space, an optional sign and the leading digits; no digits give 0; a missing
  // key or an empty value gives `def`.
  int GetInt(std::string_view section, std::string_view key, int def) const;
  bool HasKey(std::string_view section, std::string_view key) const;

  // Each write is saved at once (when backed by a file); false when saving failed.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInt(std::string_view section, std::string_view key, int value);
  bool DeleteSection(std::string_view section);

  // The text as it would be saved.
  std::string Text() const;
  void SetText(std::string_view text);

 private:
  struct Line {
    std::string raw;      // the line as read or written, without its line end
    std::string section;  // for a section header: the name; else empty
    std::string key;      // for a key line: the trimmed key; else empty
    bool isSection = false;
    bool isKey = false;
  };

  // Index of the key line, or -1.
  int FindKey(std::string_view section, std::string_view key) const;
  // Index of the section header, or -1.
  int FindSection(std::string_view section) const;
  // One past the last line that belongs to the section starting at header `s`.
  size_t SectionEnd(size_t s) const;
  bool Save() const;

  std::string path_;
  std::vector<Line> lines_;
};

// The profile file's location: $KELVORA_PROFILE, else $XDG_CONFIG_HOME/Kelvora/Kelvora.ini,
// else ~/.config/Kelvora/Kelvora.ini.
std::string DefaultProfilePath();

}  // namespace kelvora
