// A page's format as one typed value: its seven format texts (font, rows, direction, frame,
// spacing, length, repeat) read once where they enter, and written back to the texts the product
// stores. The preview, the fit check and both print paths read a page through this value only,
// so a page prints as it was shown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "document/font_descriptor.h"
#include "document/label_page.h"
#include "document/length_spec.h"
#include "document/page_attributes.h"

namespace kelvora {

// One of the printer's own fonts: 2, 3 or 6 mm high, half or full width.
struct PrinterFont {
  int heightMm = 3;
  bool fullWidth = true;

  // The fixed-font code: 20, 21, 30, 31, 60, 61.
  int Code() const { return heightMm * 10 + (fullWidth ? 1 : 0); }
  bool operator==(const PrinterFont&) const = default;
};

// A page's font: a printer font, or a screen font. Both carry the descriptor they are drawn with
// on a screen or a raster (a printer font fills its cell in the descriptor's face and style).
struct PageFont {
  std::optional<PrinterFont> printer;  // none: a screen font
  FontDescriptor descriptor;

  bool operator==(const PageFont&) const = default;
};

struct LabelFormat {
  PageFont font;
  int rows = 1;  // 1 or 2
  TextDirection direction = TextDirection::Horizontal;
  FrameShape frame = FrameShape::None;
  CharSpacing spacing = CharSpacing::Narrow;
  LengthSpec length;
  int repeat = 1;  // copies of each label, 0..100

  bool operator==(const LabelFormat&) const = default;
};

// The reading of each format column (PageColumn::Font..PageColumn::Repeat) into `format`; any other
// column changes nothing. Never fails: a text out of the vocabulary or the range reads as the
// column's default.
//   font       the descriptor; a printer font when its flags name one ("3mm全")
//   rows       the first character after leading blanks as a digit, 1..2, else 1
//   direction  trimmed, one of the three words, else horizontal
//   frame      exactly one of the six words, else none
//   spacing    exactly one of the three words, else narrow
//   length     ParseLengthSpec
//   repeat     up to three digits after leading blanks, 0..100, else 1
void ReadFormatColumn(LabelFormat& format, int column, std::string_view text);

// The format of a page's texts, in column order from PageColumn::Font.
using FormatTexts = std::array<std::string_view, PageColumn::Repeat - PageColumn::Font + 1>;
LabelFormat ParseLabelFormat(const FormatTexts& texts);
LabelFormat ParseLabelFormat(const LabelPage& page);

// The text of one format column, as the product writes it: the format's own words, "1" or "2",
// the length as LengthText writes it, the repeat count in decimal, a printer font as its fixed
// font command writes it and a screen font as the font chooser does. Reading a text the product
// writes and writing it back gives the same bytes.
std::string FormatColumnText(const LabelFormat& format, int column);

// The text that names a printer font in a descriptor: "3mm全" (GBK).
std::string PrinterFontLabel(const PrinterFont& font);

}  // namespace kelvora
