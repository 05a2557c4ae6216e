/*
 * Reads and writes a page's length text: an alignment word, then a length and, for left alignment,
 * a margin, separated by commas.
 */
#include "document/length_spec.h"

#include "document/attribute_number.h"
#include "document/vocabulary.h"
#include "platform/text_util.h"

namespace kelvora {

LengthSpec ParseLengthSpec(std::string_view text) {
  LengthSpec spec;
  std::string_view t = TrimView(text);
  if (t.empty()) return spec;

  // The alignment words are compared with the first four bytes of the trimmed text. An unknown
  // word gives the default spec, which is automatic with 150 and 2.
  std::string_view word = t.substr(0, 4);
  if (word == gbk::LENGTH_AUTO_TEXT) {
    spec.align = LengthAlign::Auto;
  } else if (word == gbk::LENGTH_CENTRE_TEXT) {
    spec.align = LengthAlign::Centre;
  } else if (word == gbk::LENGTH_LEFT_TEXT) {
    spec.align = LengthAlign::Left;
  } else {
    return spec;
  }

  // The word and the comma after it.
  std::string_view rest = t.size() > 5 ? t.substr(5) : std::string_view();
  while (!rest.empty() && IsAsciiSpace(rest.front())) rest.remove_prefix(1);
  // With only the word present, length and margin keep their defaults. The automatic word still
  // reads any numbers that follow it.
  if (rest.empty()) return spec;

  size_t comma = rest.find(',');
  if (comma == std::string_view::npos) {
    spec.lengthMm = ParseAttributeNumber(rest, AttributeNumber::Length);
    return spec;
  }
  // For the left word followed by "100,3", the length is 100 and the margin 3, each held to its
  // range by ParseAttributeNumber.
  spec.lengthMm = ParseAttributeNumber(rest.substr(0, comma), AttributeNumber::Length);
  spec.marginMm = ParseAttributeNumber(rest.substr(comma + 1), AttributeNumber::Margin);
  return spec;
}

std::string LengthText(LengthAlign align, int lengthMm, int marginMm) {
  switch (align) {
    case LengthAlign::Centre:
      return std::string(gbk::LENGTH_CENTRE_TEXT) + "," + std::to_string(lengthMm);
    case LengthAlign::Left:
      return std::string(gbk::LENGTH_LEFT_TEXT) + "," + std::to_string(lengthMm) + "," +
             std::to_string(marginMm);
    // The automatic text carries no numbers, and the centred text carries no margin.
    default:
      return gbk::LENGTH_AUTO_TEXT;
  }
}

}  // namespace kelvora
