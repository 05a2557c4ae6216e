// Advances and height of a page font in tenths of a millimetre: from the table for a fixed
// printer font, measured from a screen font otherwise.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "layout/font_descriptor.h"
#include "platform/font_metrics.h"

namespace kelvora {

struct CharMetrics {
  int32_t m_nSingleWidth = 0;
  int32_t m_nDoubleWidth = 0;
  int32_t m_nHeight = 0;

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

  CharMetrics Measured(const FontDescriptor& fd, int direction);

 private:
  FontMetrics* fonts_;
  int dpiX_;
  int dpiY_;
  using Key = std::tuple<uint8_t, std::string, int, bool, bool, bool, bool, int>;
  std::map<Key, CharMetrics> cache_;
};

// The font request a page font becomes on a device of `dpiY` pixels per inch.
FontRequest PageFontRequest(const FontDescriptor& fd, int direction, int dpiY);

// Metrics of a fixed font text ("mm半"/"mm全" in it), or nothing.
bool FixedFontMetrics(std::string_view fontText, CharMetrics& out);

CharMetrics GetCharMetrics(std::string_view fontText, const FontDescriptor& fd, int direction,
                           CharMetricsSource& source);

}  // namespace kelvora
