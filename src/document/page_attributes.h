// The numeric values of the rows, direction, frame and spacing columns as the layout uses them.
#pragma once

#include <string_view>

#include "document/label_page.h"

namespace kelvora {

// Trims the text first; no match gives DIR_HORIZONTAL.
int ParseDirection(std::string_view text);
// Compared as they are; no match gives 0.
int ParseFrame(std::string_view text);
int ParseSpacing(std::string_view text);

// Space added between neighbouring characters, tenths of a millimetre: 0, 5, 10.
int SpacingGap(int spacing);

}  // namespace kelvora
