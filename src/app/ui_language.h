// The language of the window. The program's own texts are Chinese in the source; Qt's own texts
// (the buttons of message boxes, the file and font choosers) come from Qt's translations, loaded
// here for the language in use.
#pragma once

#include <QLocale>

namespace kelvora {

// Loads Qt's translations for `language` in place of any loaded before. False when they are not
// installed; Qt's texts then stay as Qt has them.
bool InstallUiLanguage(const QLocale& language = QLocale(QLocale::Chinese, QLocale::China));

}  // namespace kelvora
