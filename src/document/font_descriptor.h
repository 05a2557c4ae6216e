// The font descriptor kept in a page's font column, and the six fixed printer fonts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvora {

struct FontDescriptor {
  uint8_t charSet = 0;
  std::string faceName = "Arial";
  int32_t pointSize = 8;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int32_t fixedFont = 0;  // 20, 21, 30, 31, 60, 61 for a fixed font, else 0

  bool operator==(const FontDescriptor&) const = default;
};

// Never fails: malformed text keeps the defaults of the fields not read.
FontDescriptor ParseFontDescriptor(std::string_view text);

// The six fixed printer fonts, in menu order (1..6): 2mm半, 2mm全, 3mm半, 3mm全, 6mm半, 6mm全.
inline constexpr int FIXED_FONT_COUNT = 6;
struct FixedFontInfo {
  const char* label;  // GBK, "2mm半"
  int pointSize;
  char boldFlag;  // 'b' or 'n'
  int code;       // fixedFont
};
const FixedFontInfo& FixedFont(int n);  // n = 1..6; others give the 3mm全 entry

// The descriptor a fixed-font command writes: "0,Arial,%d,%c,%s" for a full-width label,
// "0,Impact,%d,%c,%s" otherwise.
std::string FixedFontText(int n);

// What a font chooser returns; the descriptor is "%d,%s,%d,%c,%c,%c,%c".
struct ChosenFont {
  int charSet = 0;
  std::string faceName;  // GBK
  int height = 0;        // negative pixel height, as a logical font gives it
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;

  bool operator==(const ChosenFont&) const = default;
};
std::string BuildFontDescriptor(const ChosenFont& font, int dpiY);
// A descriptor's text as the font chooser writes it; with a printer font's label ("3mm全"), the
// label stands after the bold flag instead of the italic, underline and strike-out flags.
std::string FontDescriptorText(const FontDescriptor& fd, std::string_view printerLabel = {});
// The chooser's start values for a page's descriptor.
ChosenFont ChosenFontFrom(const FontDescriptor& fd, int dpiY);

}  // namespace kelvora
