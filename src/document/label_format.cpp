#include "document/label_format.h"

#include "document/attribute_number.h"
#include "document/vocabulary.h"

namespace kelvora {
namespace {

PageFont ReadFont(std::string_view text) {
  PageFont font;
  font.descriptor = ParseFontDescriptor(text);
  const int code = font.descriptor.fixedFont;
  if (code != 0) font.printer = PrinterFont{code / 10, code % 10 == 1};
  return font;
}

std::string FontText(const PageFont& font) {
  const FontDescriptor& fd = font.descriptor;
  std::string out =
      std::to_string(fd.charSet) + "," + fd.faceName + "," + std::to_string(fd.pointSize) + ",";
  out += fd.bold ? 'b' : 'n';
  out += ',';
  if (font.printer) return out + PrinterFontLabel(*font.printer);
  out += fd.italic ? 'i' : 'n';
  out += ',';
  out += fd.underline ? 'u' : 'n';
  out += ',';
  out += fd.strikeOut ? 'd' : 'n';
  return out;
}

}  // namespace

void ReadFormatColumn(LabelFormat& format, int column, std::string_view text) {
  switch (column) {
    case PAGECOL_FONT:
      format.font = ReadFont(text);
      break;
    case PAGECOL_ROWS:
      format.rows = ParseAttributeNumber(text, NUM_ROWS);
      break;
    case PAGECOL_DIRECTION:
      format.direction = static_cast<TextDirection>(ParseDirection(text));
      break;
    case PAGECOL_FRAME:
      format.frame = static_cast<FrameShape>(FrameCode(text));
      break;
    case PAGECOL_SPACING:
      format.spacing = static_cast<CharSpacing>(SpacingCode(text));
      break;
    case PAGECOL_LENGTH:
      format.length = ParseLengthSpec(text);
      break;
    case PAGECOL_REPEAT:
      format.repeat = ParseAttributeNumber(text, NUM_COPIES);
      break;
    default:
      break;
  }
}

LabelFormat ParseLabelFormat(const FormatTexts& texts) {
  LabelFormat format;
  for (int c = PAGECOL_FONT; c <= PAGECOL_REPEAT; ++c) {
    ReadFormatColumn(format, c, texts[static_cast<size_t>(c - PAGECOL_FONT)]);
  }
  return format;
}

LabelFormat ParseLabelFormat(const LabelPage& page) {
  FormatTexts texts;
  for (int c = PAGECOL_FONT; c <= PAGECOL_REPEAT; ++c) {
    texts[static_cast<size_t>(c - PAGECOL_FONT)] = page[c];
  }
  return ParseLabelFormat(texts);
}

std::string FormatColumnText(const LabelFormat& format, int column) {
  switch (column) {
    case PAGECOL_FONT:
      return FontText(format.font);
    case PAGECOL_ROWS:
      return RowsText(format.rows);
    case PAGECOL_DIRECTION:
      return DirectionText(static_cast<int>(format.direction));
    case PAGECOL_FRAME:
      return FrameText(static_cast<int>(format.frame));
    case PAGECOL_SPACING:
      return SpacingText(static_cast<int>(format.spacing));
    case PAGECOL_LENGTH:
      return LengthText(format.length.align, format.length.lengthMm, format.length.marginMm);
    case PAGECOL_REPEAT:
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
