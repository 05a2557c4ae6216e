// The language the program speaks: Chinese, its own, or English. Chosen once at start from the
// locale, the profile or the command line (language_choice.h); every shown text is then taken in
// that language. The catalogue depends on this file and the profile on the catalogue, so this one
// knows no profile.
#pragma once

#include <optional>
#include <string_view>

namespace kelvora {

enum class Language { Chinese, English };

// The language of a locale name ("zh_CN.UTF-8", "en_GB", "C", ...): Chinese for a zh locale and
// for C and POSIX (also C.UTF-8), English for any other.
Language LanguageOfLocale(std::string_view locale);
// The first non-empty of LC_ALL, LC_MESSAGES and LANG, or "C" when all are empty or unset.
std::string_view MessagesLocale();
// A language setting of the profile or the command line: "zh_CN" or "en" (also "zh", "zh_*",
// "en_*", any case); nothing for anything else.
std::optional<Language> ParseLanguageName(std::string_view name);

// The language texts are taken in; Chinese until set. Set it before the first window or thread.
Language CurrentLanguage();
void SetLanguage(Language language);

}  // namespace kelvora
