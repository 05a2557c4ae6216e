/*
 * Holds the process-wide language in an atomic and maps locale and setting names onto the two
 * languages. LanguageOfLocale and ParseLanguageName share one case-blind prefix match that must
 * end at the name's end or at '_', '-', '.' or '@'. MessagesLocale reads the environment in the
 * order LC_ALL, LC_MESSAGES, LANG.
 */
#include "platform/language.h"

#include <atomic>
#include <cctype>
#include <cstdlib>

namespace kelvora {
namespace {

// Relaxed loads and stores order nothing else, which holds only when the language is set before
// other threads start.
std::atomic<Language> g_language{Language::Chinese};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const auto a = static_cast<unsigned char>(text[i]);
    const auto b = static_cast<unsigned char>(prefix[i]);
    // Casting to unsigned char keeps std::tolower defined for bytes above 0x7F.
    if (std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

// "zh", or "zh" followed by a territory, codeset or modifier.
bool IsLanguage(std::string_view name, std::string_view code) {
  if (!StartsWithNoCase(name, code)) return false;
  if (name.size() == code.size()) return true;
  // "zh_CN.UTF-8" against "zh" finds '_' and matches, and "C.UTF-8" against "C" finds '.', but
  // "ca_ES" against "C" finds 'a' and does not.
  const char next = name[code.size()];
  return next == '_' || next == '-' || next == '.' || next == '@';
}

}  // namespace

Language LanguageOfLocale(std::string_view locale) {
  if (locale.empty() || locale == "POSIX" || IsLanguage(locale, "C") || IsLanguage(locale, "zh")) {
    return Language::Chinese;
  }
  return Language::English;
}

std::string_view MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to the empty string is passed over as if unset.
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

std::optional<Language> ParseLanguageName(std::string_view name) {
  if (IsLanguage(name, "zh")) return Language::Chinese;
  if (IsLanguage(name, "en")) return Language::English;
  return std::nullopt;
}

Language CurrentLanguage() { return g_language.load(std::memory_order_relaxed); }

void SetLanguage(Language language) { g_language.store(language, std::memory_order_relaxed); }

}  // namespace kelvora
