// Which language the program speaks, chosen once at start: the command line's choice over the
// profile's Settings/Language over the locale's.
#pragma once

#include <optional>

#include "platform/language.h"

namespace kelvora {

class IniProfile;

// The profile's Settings/Language, when it names a language.
std::optional<Language> ProfileLanguage(const IniProfile& profile);
// The command line's choice over the profile's over the locale's.
Language ChooseLanguage(const IniProfile& profile, std::optional<Language> commandLine = {});

}  // namespace kelvora
