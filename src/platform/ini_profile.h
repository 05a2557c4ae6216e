// The INI profile store: sections and keys read with the rules of the Windows private-profile
// functions. The file is the user's as much as the program's: it is read again whenever it changed
// on disk, and every write reads it again first and changes only its own key, so that sections,
// keys and comments added by hand, or written by another running copy, are kept.
#pragma once

#include <string>
#include <string_view>

#include "platform/regular_file.h"

namespace kelvora {

// A profile larger than this is not the program's: it is neither read nor written.
inline constexpr size_t PROFILE_MAX_BYTES = 1024 * 1024;

class IniProfile {
 public:
  // A profile kept in memory only (tests, or no writable location).
  IniProfile() = default;
  // A profile backed by a file. A missing file reads as empty and is created by the first write.
  // A file that is not a regular file, is larger than PROFILE_MAX_BYTES or cannot be read is left
  // alone: the profile starts empty, is never saved over it, and Problem() tells the user.
  explicit IniProfile(std::string path);

  const std::string& Path() const { return path_; }
  // Why the profile file was not read (UTF-8, for the user, in the current language); empty when
  // all is well.
  std::string Problem() const;

  // Section and key names compare without regard to case. A missing key gives `def`. A file
  // changed on disk since it was last read is read again first.
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view def = {}) const;
  // Leading white space, an optional sign and the leading digits; no digits give 0; a missing
  // key or an empty value gives `def`.
  int GetInt(std::string_view section, std::string_view key, int def) const;
  bool HasKey(std::string_view section, std::string_view key) const;

  // Each write is saved at once (when backed by a file): the file is read again, under a lock of
  // its folder, the one key is changed and the file replaced; false when saving failed or the
  // profile is left alone. A section or key that would not read back as itself (a line break
  // anywhere, "]" in a section name, "=" in a key) and a value with a line break are refused:
  // nothing changes and false is given. A value that the reading rules would change (blanks at
  // its ends, or quotes round it) is written in double quotes, so that it reads back as itself.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInt(std::string_view section, std::string_view key, int value);
  bool DeleteSection(std::string_view section);

  // True when `value` can be written as a value (holds no CR and no LF).
  static bool CanStoreValue(std::string_view value);
  // The value as written after "=": quoted when the reading rules would change it.
  static std::string StoredValue(std::string_view value);

  // The text as it would be saved.
  std::string Text() const { return text_; }
  void SetText(std::string_view text);

 private:
  struct Span {
    size_t begin = 0;  // first byte of the line
    size_t end = 0;    // its '\n'
  };
  bool NextLine(size_t& pos, Span& line) const;
  // The header line of the section, or false.
  bool FindSection(std::string_view section, Span& header) const;
  // Where the section that starts at `header` ends: the next header, or the end of the text.
  size_t SectionEnd(const Span& header) const;
  bool FindKey(std::string_view section, std::string_view key, Span& line) const;
  // Reads the file again when it is not the one read last (another inode, size or time), or
  // with `force` in any case.
  // Gives why the file could not be read (a missing file reads as empty).
  FileReadError Refresh(bool force = false) const;
  // Applies `edit` to the text as the file holds it now and saves it.
  template <typename Edit>
  bool Change(Edit edit);

  std::string path_;
  mutable std::string text_;  // every line ends with '\n' and carries no CR before it
  // What the file was when it was last read or written: device, inode, size, change time.
  struct Stamp {
    unsigned long long dev = 0, ino = 0;
    long long size = -1, sec = 0, nsec = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::string& path);
  mutable Stamp stamp_;
  FileReadError problem_ = FileReadError::None;
  bool leftAlone_ = false;
};

// The profile file's location: $KELVORA_PROFILE, else $XDG_CONFIG_HOME/Kelvora/Kelvora.ini,
// else ~/.config/Kelvora/Kelvora.ini.
std::string DefaultProfilePath();

}  // namespace kelvora
