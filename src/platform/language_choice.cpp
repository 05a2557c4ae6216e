/*
 * Picks the start-up language by precedence: command line, then the profile's setting, then the
 * messages locale.
 */
#include "platform/language_choice.h"

#include "platform/ini_profile.h"
#include "platform/profile_keys.h"
#include "platform/text_util.h"

namespace kelvora {

std::optional<Language> ProfileLanguage(const IniProfile& profile) {
  // Trimming lets a hand-edited " en " still name English.
  return ParseLanguageName(TrimView(ReadLanguageSetting(profile)));
}

Language ChooseLanguage(const IniProfile& profile, std::optional<Language> commandLine) {
  if (commandLine) return *commandLine;
  if (std::optional<Language> set = ProfileLanguage(profile)) return *set;
  return LanguageOfLocale(MessagesLocale());
}

}  // namespace kelvora
