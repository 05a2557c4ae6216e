// Small byte-string helpers with the rules the program relies on (ASCII white space only, so that
// GBK bytes are never mistaken for blanks).
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

inline bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiHexDigit(char c) {
  return IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The value of a hexadecimal digit (callers check it is one).
inline int HexDigitValue(char c) {
  c = AsciiUpper(c);
  return IsAsciiDigit(c) ? c - '0' : c - 'A' + 10;
}

std::string_view TrimView(std::string_view s);
inline std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

// Leading white space, an optional sign, then decimal digits up to the first other character;
// no digits give 0. Saturates at the limits of int instead of overflowing.
int LeadingInt(std::string_view s);

bool EndsWith(std::string_view s, std::string_view suffix);

}  // namespace kelvora
