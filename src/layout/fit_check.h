// Whether a page fits the print head across the strip and its length along it, and the cut of
// content that does not.
#pragma once

#include <string>

#include "document/page_ref.h"
#include "document/print_settings.h"
#include "layout/char_metrics.h"

namespace kelvora {

inline constexpr int LAYOUT_MAX_HEIGHT = 70;        // across the strip, 7.0 mm
inline constexpr int LAYOUT_END_ALLOWANCE = 40;     // both ends of a page together
inline constexpr int LAYOUT_FRAME_ALLOWANCE = 30;   // a frame of any kind
inline constexpr int LAYOUT_AUTO_LENGTH = 1500;     // automatic length limit, 150 mm

// True when `page`, with `proposed` in `column` and its other columns as they are, fits. When the
// column is the content and the page does not fit, `cut` (if given) receives the content cut to
// what fits. A page whose stored content is empty always fits.
// A page's code must print on every label (label_code.h), no higher than the band, and leave
// the page room along the tape; the text beside it is measured and cut as before, the code kept
// whole. A code that cannot stand on the page makes it not fit: `codeRefusal` (if given)
// receives why (UTF-8), and `cut` the text that fits without the code.
bool CheckPageFits(const PageRef& page, int column, const std::string& proposed,
                   PrintMode printMode, CharMetricsSource& metrics, std::string* cut = nullptr,
                   std::string* codeRefusal = nullptr);

}  // namespace kelvora
