// Advances and height of a page font in tenths of a millimetre: from the table for a fixed
// printer font, measured from a screen font otherwise.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "document/font_descriptor.h"
#include "document/label_format.h"
#include "document/page_attributes.h"
#include "platform/font_metrics.h"

namespace kelvora {

struct CharMetrics {
  int32_t singleWidth = 0;
  int32_t doubleWidth = 0;
  int32_t height = 0;

  bool operator==(const CharMetrics&) const = default;
};

// Where measured metrics come from: a font measurer and the screen's pixels per logical inch.
// Results are kept per (descriptor, direction, dpi), so a fit check never builds a font twice.
class CharMetricsSource {
 public:
  // `fonts` may be null: measured fonts are then estimated from their point size.
  CharMetricsSource(FontMetrics* fonts, int dpiX, int dpiY)
      : fonts_(fonts), dpiX_(dpiX > 0 ? dpiX : 96), dpiY_(dpiY > 0 ? dpiY : 96) {}

  // A new screen resolution: what was measured before no longer holds.
  void SetResolution(int dpiX, int dpiY) {
    dpiX_ = dpiX > 0 ? dpiX : 96;
    dpiY_ = dpiY > 0 ? dpiY : 96;
    cache_.clear();
  }
  int DpiX() const { return dpiX_; }
  int DpiY() const { return dpiY_; }
  FontMetrics* Fonts() const { return fonts_; }

  CharMetrics Measured(const FontDescriptor& fd, TextDirection direction);

 private:
  FontMetrics* fonts_;
  int dpiX_;
  int dpiY_;
  using Key = std::tuple<uint8_t, std::string, int, bool, bool, bool, bool, int>;
  std::map<Key, CharMetrics> cache_;
};

// No glyph larger than the longest label (150 mm) can ever be shown, so no font is asked for
// more: a point size from a file stays within what the platform measures sanely.
inline constexpr int LAYOUT_MAX_GLYPH = 1500;  // tenths of a millimetre

// LAYOUT_MAX_GLYPH in pixels on a device of `dpi` pixels per inch.
int MaxGlyphPixels(int dpi);

// The font request a page font becomes on a device of `dpiY` pixels per inch: its point size in
// pixels, held within MaxGlyphPixels.
FontRequest PageFontRequest(const FontDescriptor& fd, TextDirection direction, int dpiY);

// A fixed printer font drawn in a cell `cellHeight` high and `cellWidth` wide (device units): the
// descriptor's face and style, its glyphs as high as the cell (ascent + descent) and no wider
// than it, whatever its point size says.
FontRequest FixedFontRequest(const FontDescriptor& fd, TextDirection direction, int cellHeight,
                             int cellWidth);

// The metrics of fixed-font code 20, 21, 30, 31, 60 or 61 (the table above by code); any other
// code reads as 21, the 2 mm full-width font.
CharMetrics FixedFontCell(int code);

// The metrics of a page font: a printer font's from the table, a screen font's measured.
CharMetrics GetCharMetrics(const PageFont& font, TextDirection direction,
                           CharMetricsSource& source);

}  // namespace kelvora
