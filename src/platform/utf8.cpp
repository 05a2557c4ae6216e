/*
 * Validates UTF-8 strictly, tests for a leading byte-order mark, and shortens UTF-8 text to a
 * character count for display.
 */
#include "platform/utf8.h"

namespace kelvora {

bool IsValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t len = 0;
    // Bounds of the first continuation byte rule out overlong forms, surrogates and > U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    // Lead bytes 0x80..0xC1 and 0xF5..0xFF fall to the else branch and fail, because continuation
    // bytes cannot start a character and C0 or C1 would only give overlong forms.
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text fails here.
    if (n - i < len) return false;
    // For example, E0 80 80 fails because after E0 the first continuation byte must be at least
    // 0xA0.
    if (p[i + 1] < lo || p[i + 1] > hi) return false;
    for (size_t k = 2; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
    }
    i += len;
  }
  return true;
}

bool HasUtf8Bom(std::string_view s) { return s.substr(0, 3) == UTF8_BOM; }

std::string ShortenUtf8(std::string_view utf8, size_t maxChars) {
  size_t i = 0;
  for (size_t chars = 0; i < utf8.size(); ++chars) {
    // The count is checked before each character, so the ellipsis is added only when bytes remain
    // after maxChars characters; text of exactly maxChars characters comes back whole.
    if (chars == maxChars) return std::string(utf8.substr(0, i)) + "\xE2\x80\xA6";  // …
    const auto b = static_cast<unsigned char>(utf8[i]);
    const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    size_t k = 1;
    while (k < n && i + k < utf8.size() &&
           (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80) {
      ++k;
    }
    i += k;
  }
  return std::string(utf8);
}

}  // namespace kelvora
