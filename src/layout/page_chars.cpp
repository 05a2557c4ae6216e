/*
 * Splits page text into characters by print mode, with the header's lead-byte rule. CharAt gives
 * one character, CountChars counts them, and ReverseChars rebuilds the text from CharAt's steps.
 */
#include "layout/page_chars.h"

#include "document/print_settings.h"

namespace kelvora {

std::string_view CharAt(std::string_view text, size_t offset, PrintMode printMode) {
  if (offset >= text.size()) return {};
  const size_t n = (printMode == PrintMode::Graphic && IsLeadByte(text[offset])) ? 2 : 1;
  return text.substr(offset, n);
}

int CountChars(std::string_view text, PrintMode printMode) {
  if (printMode != PrintMode::Graphic) return static_cast<int>(text.size());
  int count = 0;
  for (size_t i = 0; i < text.size(); i += IsLeadByte(text[i]) ? 2 : 1) ++count;
  return count;
}

std::string ReverseChars(std::string_view text, PrintMode printMode) {
  std::string out(text.size(), '\0');
  size_t end = text.size();
  for (size_t i = 0; i < text.size();) {
    std::string_view ch = CharAt(text, i, printMode);
    end -= ch.size();
    // Each character is written from the back, so a pair keeps its byte order. For example, "a"
    // followed by a pair XY gives XYa.
    out.replace(end, ch.size(), ch);
    i += ch.size();
  }
  return out;
}

}  // namespace kelvora
