/*
 * Turns page fonts into character advances and height in tenths of a millimetre. A fixed printer
 * font is looked up in a small table by code; a screen font becomes a FontRequest, is measured
 * through the FontMetrics service and cached per font and direction until SetResolution clears the
 * cache. Pixel heights are held within what LAYOUT_MAX_GLYPH takes at the device's dpi.
 */
#include "layout/char_metrics.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "document/attribute_number.h"
#include "document/vocabulary.h"

namespace kelvora {

int MaxGlyphPixels(int dpi) {
  // A dpi below 1 counts as 1; at 96 dpi, 1500 * 96 / 254 gives 566 pixels.
  return static_cast<int>(int64_t{LAYOUT_MAX_GLYPH} * std::max(dpi, 1) / 254);
}

FontRequest PageFontRequest(const FontDescriptor& fd, TextDirection direction, int dpiY) {
  FontRequest r;
  r.faceName = fd.faceName;
  const int64_t limit = MaxGlyphPixels(dpiY);
  // The point size is scaled by dpi/72, so 8 pt at 96 dpi is about 10.7 pixels; a negative height
  // stays negative, held within -limit.
  r.pixelHeight =
      static_cast<int>(std::clamp(ScaleRoundedWide(fd.pointSize, dpiY, 72), -limit, limit));
  r.escapement = direction != TextDirection::Horizontal ? 900 : 0;
  r.bold = fd.bold;
  r.italic = fd.italic;
  r.underline = fd.underline;
  r.strikeOut = fd.strikeOut;
  r.charSet = fd.charSet;
  return r;
}

FontRequest FixedFontRequest(const FontDescriptor& fd, TextDirection direction, int cellHeight,
                             int cellWidth) {
  // The 96 only fills the other fields; the height is then taken from the cell.
  FontRequest r = PageFontRequest(fd, direction, 96);
  r.pixelHeight = std::max(cellHeight, 1);
  r.fillCell = true;
  r.cellWidth = std::max(cellWidth, 1);
  return r;
}

CharMetrics FixedFontCell(int code) {
  struct Coded {
    int code;
    CharMetrics metrics;
  };
  static constexpr Coded kCells[] = {{20, {10, 20, 20}},
                                     {30, {15, 30, 30}},
                                     {31, {30, 60, 30}},
                                     {60, {30, 60, 60}},
                                     {61, {60, 120, 60}}};
  for (const Coded& c : kCells) {
    if (c.code == code) return c.metrics;
  }
  // Any code not in the table, 21 among them, gets these metrics.
  return {20, 40, 20};
}

CharMetrics CharMetricsSource::Measured(const FontDescriptor& fd, TextDirection direction) {
  // The turn does not change the extents, but it is part of the font, so part of the key.
  const int turn = direction != TextDirection::Horizontal ? 900 : 0;
  Key key{fd.charSet, fd.faceName,  fd.pointSize, fd.bold,
          fd.italic,  fd.underline, fd.strikeOut, turn};
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;

  const FontRequest request = PageFontRequest(fd, direction, dpiY_);
  // No font service, or extents a font cannot have: a sans face is about half as wide as high.
  const int size = std::abs(request.pixelHeight);
  // The estimate: a 16-pixel font gives a single advance of 8, a double advance of 16 and a height
  // of 16.
  TextExtent single{size / 2, size}, dbl{size, size};
  if (fonts_ != nullptr) {
    const TextExtent a = fonts_->Measure(request, "A");
    const TextExtent d = fonts_->Measure(request, gbk::MEASURE_DOUBLE);
    // Negative extents mean the measure failed, and the estimate is kept; the height always comes
    // from the single-byte measure.
    if (a.width >= 0 && a.height >= 0) single = a;
    if (d.width >= 0) dbl.width = d.width;
  }
  auto tenths = [](int pixels, int dpi) {
    // Pixels to tenths of a millimetre: 8 pixels at 96 dpi give 2032 / 96 = 21.
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{pixels} * 254 / dpi, std::numeric_limits<int32_t>::max()));
  };
  CharMetrics m{tenths(single.width, dpiX_), tenths(dbl.width, dpiX_),
                tenths(single.height, dpiY_)};
  cache_.emplace(std::move(key), m);
  return m;
}

CharMetrics GetCharMetrics(const PageFont& font, TextDirection direction,
                           CharMetricsSource& source) {
  // A printer font takes the table, whatever its descriptor says.
  if (font.printer) return FixedFontCell(font.printer->Code());
  return source.Measured(font.descriptor, direction);
}

}  // namespace kelvora
