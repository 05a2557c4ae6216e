// Whether a page from a file, a paste or an edit fits the head and the label, with fixed printer
// fonts and with screen fonts measured by a platform that behaves as a real one can: widths that
// grow with the size, and heights that turn negative for very large fonts (as Qt's do).
#include <algorithm>
#include <climits>
#include <cstdint>

#include "document/page_ref.h"
#include "fuzz_support.h"
#include "layout/fit_check.h"
#include "document/print_settings.h"

using namespace kelvora;

namespace {

class SizedFonts : public FontMetrics {
 public:
  TextExtent Measure(const FontRequest& font, std::string_view gbk) override {
    const int64_t px = font.pixelHeight < 0 ? -int64_t{font.pixelHeight} : font.pixelHeight;
    const int64_t width = static_cast<int64_t>(gbk.size()) * (px / 2 + 1) + (font.bold ? 1 : 0);
    const int height = px >= 18000 ? -16384 : static_cast<int>(px);
    return {static_cast<int>(std::min<int64_t>(width, INT_MAX)), height};
  }
};

}  // namespace

// Input: switches, then the page's content, font, rows, direction, frame, spacing, length and
// repeat, then the proposed text, separated by zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> f = fuzz::Fields(fuzz::Bytes(data, size), 10);
  const uint8_t switches = f[0].empty() ? 0 : static_cast<uint8_t>(f[0][0]);
  const int column = PageColumn::Content + switches % 8;
  const PrintMode mode = (switches >> 3) & 1 ? PrintMode::Graphic : PrintMode::Text;
  const int dpi = 96 + 24 * ((switches >> 4) % 3);

  LabelPage page;
  for (int c = PageColumn::Content; c <= PageColumn::Repeat; ++c) page[c] = std::string(f[c]);
  const std::string proposed(f[9]);

  SizedFonts fonts;
  for (FontMetrics* platform :
       {static_cast<FontMetrics*>(&fonts), static_cast<FontMetrics*>(nullptr)}) {
    CharMetricsSource metrics(platform, dpi, dpi);
    std::string cut;
    const bool fits = CheckPageFits(page, column, proposed, mode, metrics, &cut);
    if (!fits && column == PageColumn::Content) {
      // The cut is what fits along the label: cutting it again changes nothing (it may still
      // not fit across, which no cut can mend). It grows by no more than a row break and the
      // backslash that closes an open one before it.
      FUZZ_CHECK(cut.size() <= proposed.size() + 3);
      LabelPage shorter = page;
      shorter[PageColumn::Content] = cut;
      std::string again;
      if (!cut.empty() &&
          !CheckPageFits(shorter, PageColumn::Content, cut, mode, metrics, &again)) {
        FUZZ_CHECK(again == cut);
      }
    }
  }
  return 0;
}
