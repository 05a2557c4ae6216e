/*
 * Converts between a page's seven format texts and the typed LabelFormat, one column at a time.
 * ReadFormatColumn sends each text to its column's parser, and FormatColumnText sends each field
 * to its column's writer, so the two switches must name the same columns. ParseLabelFormat runs
 * the reader over Font through Repeat in order. A printer font is kept inside the font descriptor
 * as a fixed-font code and is split into height and width here.
 */
#include "document/label_format.h"

#include "document/attribute_number.h"
#include "document/vocabulary.h"

namespace kelvora {
namespace {

// A nonzero fixed-font code splits into tens and units: 31 gives a 3 mm full-width printer font,
// and 60 gives a 6 mm half-width one, since any unit but 1 means half width. Code 0 leaves a
// screen font.
PageFont ReadFont(std::string_view text) {
  PageFont font;
  font.descriptor = ParseFontDescriptor(text);
  const int code = font.descriptor.fixedFont;
  if (code != 0) font.printer = PrinterFont{code / 10, code % 10 == 1};
  return font;
}

// A screen font passes an empty printer label to the descriptor writer.
std::string FontText(const PageFont& font) {
  return FontDescriptorText(font.descriptor,
                            font.printer ? PrinterFontLabel(*font.printer) : std::string());
}

}  // namespace

void ReadFormatColumn(LabelFormat& format, int column, std::string_view text) {
  switch (column) {
    case PageColumn::Font:
      format.font = ReadFont(text);
      break;
    case PageColumn::Rows:
      format.rows = ParseAttributeNumber(text, AttributeNumber::Rows);
      break;
    case PageColumn::Direction:
      format.direction = ParseDirection(text);
      break;
    case PageColumn::Frame:
      format.frame = FrameOfText(text);
      break;
    case PageColumn::Spacing:
      format.spacing = SpacingOfText(text);
      break;
    case PageColumn::Length:
      format.length = ParseLengthSpec(text);
      break;
    case PageColumn::Repeat:
      format.repeat = ParseAttributeNumber(text, AttributeNumber::Copies);
      break;
    default:
      break;
  }
}

LabelFormat ParseLabelFormat(const FormatTexts& texts) {
  LabelFormat format;
  // Column c lands at index c - PageColumn::Font, so Font (2) goes to 0 and Repeat (8) goes to 6.
  for (int c = PageColumn::Font; c <= PageColumn::Repeat; ++c) {
    ReadFormatColumn(format, c, texts[static_cast<size_t>(c - PageColumn::Font)]);
  }
  return format;
}

// The views point into the page's own strings and are all read before this returns.
LabelFormat ParseLabelFormat(const LabelPage& page) {
  FormatTexts texts;
  for (int c = PageColumn::Font; c <= PageColumn::Repeat; ++c) {
    texts[static_cast<size_t>(c - PageColumn::Font)] = page[c];
  }
  return ParseLabelFormat(texts);
}

std::string FormatColumnText(const LabelFormat& format, int column) {
  switch (column) {
    case PageColumn::Font:
      return FontText(format.font);
    case PageColumn::Rows:
      return RowsText(format.rows);
    case PageColumn::Direction:
      return DirectionText(format.direction);
    case PageColumn::Frame:
      return FrameText(format.frame);
    case PageColumn::Spacing:
      return SpacingText(format.spacing);
    case PageColumn::Length:
      return LengthText(format.length.align, format.length.lengthMm, format.length.marginMm);
    case PageColumn::Repeat:
      return std::to_string(format.repeat);
    default:
      return {};
  }
}

std::string PrinterFontLabel(const PrinterFont& font) {
  return std::to_string(font.heightMm) + "mm" +
         (font.fullWidth ? gbk::FULL_WIDTH : gbk::HALF_WIDTH);
}

}  // namespace kelvora
