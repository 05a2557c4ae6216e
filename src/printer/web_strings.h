// The texts of the web page and of the printer's attributes in Chinese and in English: PAPPL's
// own texts in Chinese (it has none), and the marker's own (its settings and job attributes, the
// materials, the media sizes, its state) in both, for PAPPL's strings resources.
#pragma once

#include <string>

#include "platform/language.h"

namespace kelvora {

// A strings file for `language`: "KEY" = "TEXT"; lines.
std::string WebStrings(Language language);

}  // namespace kelvora
