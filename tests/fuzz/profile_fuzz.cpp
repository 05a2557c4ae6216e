// The profile (Kelvora.ini) as read from outside, then written to: a write changes only its own
// key, never adds a section or a key of its own, and reads back exactly as written.
#include <utility>

#include "fuzz_support.h"
#include "platform/ini_profile.h"
#include "platform/text_util.h"

using namespace kelvora;

namespace {

bool SameName(std::string_view a, std::string_view b) {
  a = TrimView(a);
  b = TrimView(b);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Section names and key names that the text mentions (a few of each), and the names written.
struct Names {
  std::vector<std::string> sections;
  std::vector<std::string> keys;
};

Names NamesIn(std::string_view text) {
  Names n;
  size_t pos = 0;
  while (pos < text.size() && (n.sections.size() < 8 || n.keys.size() < 8)) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimView(text.substr(pos, end - pos));
    if (!line.empty() && line.front() == '[') {
      const size_t close = line.find(']');
      if (n.sections.size() < 8)
        n.sections.emplace_back(
            line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    } else if (const size_t eq = line.find('='); eq != std::string_view::npos) {
      if (n.keys.size() < 8) n.keys.emplace_back(line.substr(0, eq));
    }
    pos = end + 1;
  }
  return n;
}

}  // namespace

// Input: the profile's text, then a section, a key and a value to write, separated by zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> f = fuzz::Fields(fuzz::Bytes(data, size), 4);
  const std::string_view section = f[1], key = f[2], value = f[3];

  IniProfile profile;
  profile.SetText(f[0]);
  Names names = NamesIn(f[0]);
  names.sections.emplace_back(section);
  names.keys.emplace_back(key);

  // What every mentioned key reads before the write.
  std::vector<std::pair<bool, std::string>> before;
  for (const std::string& s : names.sections) {
    for (const std::string& k : names.keys) {
      before.emplace_back(profile.HasKey(s, k), profile.GetString(s, k, "\x01"));
      (void)profile.GetInt(s, k, -1);
    }
  }

  const bool written = profile.WriteString(section, key, value);
  FUZZ_CHECK(!written || IniProfile::CanStoreValue(value));
  if (written) FUZZ_CHECK(profile.GetString(section, key) == value);

  size_t i = 0;
  for (const std::string& s : names.sections) {
    for (const std::string& k : names.keys) {
      const bool target = written && SameName(s, section) && SameName(k, key);
      if (!target) {
        FUZZ_CHECK(profile.HasKey(s, k) == before[i].first);
        FUZZ_CHECK(profile.GetString(s, k, "\x01") == before[i].second);
      }
      ++i;
    }
  }

  // The saved text reads as itself.
  IniProfile again;
  again.SetText(profile.Text());
  FUZZ_CHECK(again.Text() == profile.Text());
  if (written) FUZZ_CHECK(again.GetString(section, key) == value);
  return 0;
}
