// The language of the window, chosen as the command-line tool chooses it (language.h): the
// profile's Settings/Language, else the locale. The program's own texts are Chinese in the source
// (tr() and the core's catalogue); English comes from kelvora_en.ts, compiled into the program.
// Qt's own texts (the buttons of message boxes, the file and font choosers) are English as Qt has
// them, or Chinese from Qt's translations.
#pragma once

#include "platform/language.h"

namespace kelvora {

class IniProfile;

// Sets `language` for the core's texts and loads the translations of the window for it, in place
// of any loaded before. False when a translation is missing (Qt's Chinese texts are a separate
// package); the texts concerned then stay as their source has them.
bool InstallUiLanguage(Language language = Language::Chinese);
// The language of the profile or the locale, installed as above; the language chosen.
Language InstallUiLanguage(const IniProfile& profile);

}  // namespace kelvora
