/*
 * Reads and writes a page's font descriptor, the comma-separated text "charset,face,size,flags",
 * and gives the six fixed printer fonts their descriptor texts. ParseFontDescriptor fills the
 * fields in order and stops at the first missing comma. BuildFontDescriptor and FontDescriptorText
 * both write through DescriptorText. ChosenFontFrom does the reverse of BuildFontDescriptor,
 * scaling between pixel height and point size with dpiY.
 */
#include "document/font_descriptor.h"

#include <cstdio>

#include "document/attribute_number.h"
#include "document/vocabulary.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

constexpr FixedFontInfo kFixedFonts[FIXED_FONT_COUNT] = {
    {gbk::FIXED_2MM_HALF, 3, 'n', 20}, {gbk::FIXED_2MM_FULL, 5, 'b', 21},
    {gbk::FIXED_3MM_HALF, 4, 'n', 30}, {gbk::FIXED_3MM_FULL, 8, 'b', 31},
    {gbk::FIXED_6MM_HALF, 8, 'n', 60}, {gbk::FIXED_6MM_FULL, 16, 'b', 61},
};

// Searches that step over double-byte characters, so a trail byte never matches.
bool ContainsLetter(std::string_view s, char letter) {
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // A byte of 0x81 or more with a byte after it starts a double-byte character, and both are
    // passed over; a lone such byte at the end is compared itself, and it can never equal an ASCII
    // letter.
    if (b >= 0x81 && i + 1 < s.size()) {
      i += 2;
      continue;
    }
    if (s[i] == letter) return true;
    ++i;
  }
  return false;
}

// "%d,%s,%d,%c,%c,%c,%c", or with a printer font's label after the bold flag instead of the
// other three.
std::string DescriptorText(int charSet, std::string_view faceName, int size, bool bold, bool italic,
                           bool underline, bool strikeOut, std::string_view printerLabel) {
  std::string out = std::to_string(charSet) + ",";
  out += faceName;
  out += "," + std::to_string(size) + ",";
  out += bold ? 'b' : 'n';
  out += ',';
  // With a printer label the text ends at the label, so the italic, underline and strike-out flags
  // are not written at all.
  if (!printerLabel.empty()) return out.append(printerLabel);
  out += italic ? 'i' : 'n';
  out += ',';
  out += underline ? 'u' : 'n';
  out += ',';
  out += strikeOut ? 'd' : 'n';
  return out;
}

}  // namespace

FontDescriptor ParseFontDescriptor(std::string_view text) {
  FontDescriptor fd;
  size_t b = 0;
  while (b < text.size() && IsAsciiSpace(text[b])) ++b;
  std::string_view rest = text.substr(b);
  // Empty or all-space text keeps every default.
  if (rest.empty()) return fd;

  size_t comma = rest.find(',');
  // Without a comma even the charset is not read, so text such as "134" keeps charSet 0.
  if (comma == std::string_view::npos) return fd;
  fd.charSet =
      static_cast<uint8_t>(ParseAttributeNumber(rest.substr(0, comma), AttributeNumber::Charset));
  rest.remove_prefix(comma + 1);

  comma = rest.find(',');
  if (comma == std::string_view::npos) return fd;
  // The face name is kept trimmed; an empty name between two commas replaces the default.
  fd.faceName = Trim(rest.substr(0, comma));
  rest.remove_prefix(comma + 1);

  comma = rest.find(',');
  if (comma == std::string_view::npos) return fd;
  fd.pointSize = LeadingInt(TrimView(rest.substr(0, comma)));
  rest.remove_prefix(comma + 1);

  // Lower case, leaving the trail bytes of double-byte characters alone.
  std::string flags(rest);
  // The index skips one extra byte after a lead byte, so only single-byte letters are lowered; a
  // lead byte in the last place just ends the loop.
  for (size_t i = 0; i < flags.size(); ++i) {
    if (static_cast<unsigned char>(flags[i]) >= 0x81) {
      ++i;
    } else {
      flags[i] = AsciiLower(flags[i]);
    }
  }
  // Each flag is present when its letter appears anywhere in the rest, in any order and even
  // inside a printer label, so "bi" and "i,b" both give bold and italic.
  fd.bold = ContainsLetter(flags, 'b');
  fd.italic = ContainsLetter(flags, 'i');
  fd.underline = ContainsLetter(flags, 'u');
  fd.strikeOut = ContainsLetter(flags, 'd');
  // Every label is searched for in turn, so when several match, the last one in table order sets
  // fixedFont.
  for (const FixedFontInfo& f : kFixedFonts) {
    if (flags.find(f.label) != std::string::npos) fd.fixedFont = f.code;
  }
  return fd;
}

const FixedFontInfo& FixedFont(int n) {
  // Anything outside 1..6 falls back to index 3, the fourth entry.
  return kFixedFonts[(n >= 1 && n <= FIXED_FONT_COUNT) ? n - 1 : 3];
}

std::string FixedFontText(int n) {
  const FixedFontInfo& f = FixedFont(n);
  // A full-width label selects Arial and a half-width one Impact; the charset is always 0.
  const bool full = std::string_view(f.label).find(gbk::FULL_WIDTH) != std::string_view::npos;
  char buf[64];
  std::snprintf(buf, sizeof buf, full ? "0,Arial,%d,%c,%s" : "0,Impact,%d,%c,%s", f.pointSize,
                f.boldFlag, f.label);
  return buf;
}

std::string BuildFontDescriptor(const ChosenFont& font, int dpiY) {
  // The height is negative, as the chooser gives it, so the sign is flipped to give the descriptor
  // a positive size. Only a weight of exactly 700 counts as bold, so 600 or 800 are written as
  // 'n'.
  return DescriptorText(font.charSet, font.faceName, -ScaleRounded(font.height, 72, dpiY),
                        font.weight == 700, font.italic, font.underline, font.strikeOut, {});
}

std::string FontDescriptorText(const FontDescriptor& fd, std::string_view printerLabel) {
  return DescriptorText(fd.charSet, fd.faceName, fd.pointSize, fd.bold, fd.italic, fd.underline,
                        fd.strikeOut, printerLabel);
}

ChosenFont ChosenFontFrom(const FontDescriptor& fd, int dpiY) {
  ChosenFont f;
  f.charSet = fd.charSet;
  f.faceName = fd.faceName;
  // The point size is scaled back with dpiY and negated into the chooser's negative height.
  f.height = -ScaleRounded(fd.pointSize, dpiY, 72);
  // Any weight other than 400 or 700 is lost on a round trip through a descriptor.
  f.weight = fd.bold ? 700 : 400;
  f.italic = fd.italic;
  f.underline = fd.underline;
  f.strikeOut = fd.strikeOut;
  return f;
}

}  // namespace kelvora
