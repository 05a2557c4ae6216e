// Measuring text in a screen font. The window and the command-line tool give a Qt implementation;
// the core only asks for extents.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// A font as a logical font describes it.
struct FontRequest {
  std::string faceName;  // GBK
  int pixelHeight = 0;   // character height in pixels (a logical font's negative height)
  int escapement = 0;    // tenths of a degree, 900 for a quarter turn anticlockwise
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = 0;
  // A printer's fixed font: pixelHeight is the whole character cell (ascent + descent, as a
  // logical font's positive height), and with cellWidth above 0 the glyphs are narrowed so that
  // no single-byte character is wider than it.
  bool fillCell = false;
  int cellWidth = 0;

  bool operator==(const FontRequest&) const = default;
};

struct TextExtent {
  int width = 0;   // along the text
  int height = 0;  // across it
};

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Extent of GBK text in the font; a turned font measures like an unturned one.
  virtual TextExtent Measure(const FontRequest& font, std::string_view gbk) = 0;
};

}  // namespace kelvora
