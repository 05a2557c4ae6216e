/*
 * Reads numbers from attribute text after any leading spaces, and scales integers with rounding.
 * Each attribute kind has its own way of reading, its own range and its own fallback. The scaling
 * works in 64 bits and rounds half away from zero.
 */
#include "document/attribute_number.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/text_util.h"

namespace kelvora {
namespace {

// Up to three leading decimal digits; no digit gives 0.
int ThreeDigits(std::string_view t) {
  int v = 0;
  // "12a" gives 12, "1234" gives 123 and "abc" gives 0.
  for (size_t i = 0; i < t.size() && i < 3 && t[i] >= '0' && t[i] <= '9'; ++i) {
    v = v * 10 + (t[i] - '0');
  }
  return v;
}

// The first character's code minus that of '0', whatever the character is.
int FirstDigit(std::string_view t) {
  // "9" gives 9, while "A" gives 17, which Accept then rejects for every kind that uses it.
  return t.empty() ? 0 : static_cast<int>(static_cast<signed char>(t[0])) - '0';
}

int Accept(int v, int lo, int hi, int otherwise) { return (v >= lo && v <= hi) ? v : otherwise; }

}  // namespace

int ParseAttributeNumber(std::string_view text, AttributeNumber kind) {
  size_t b = 0;
  while (b < text.size() && IsAsciiSpace(text[b])) ++b;
  text.remove_prefix(b);
  switch (kind) {
    case AttributeNumber::Rows:
      // Rows: "2" gives 2, but "3" falls back to 1.
      return Accept(FirstDigit(text), 1, 2, 1);
    case AttributeNumber::Copies:
      return Accept(ThreeDigits(text), 0, 100, 1);
    case AttributeNumber::Length:
      // Length: "5" is below 8, so it falls back to 150.
      return Accept(ThreeDigits(text), 8, 150, 150);
    case AttributeNumber::Margin:
      return Accept(FirstDigit(text), 2, 5, 2);
    case AttributeNumber::Charset:
      return Accept(ThreeDigits(text), 0, 256, 0);
    case AttributeNumber::Repeat:
      return Accept(ThreeDigits(text), 1, 100, 1);
  }
  return 0;
}

int64_t ScaleRoundedWide(int a, int b, int c) {
  // A zero divisor gives -1.
  if (c == 0) return -1;
  int64_t p = static_cast<int64_t>(a) * b;
  int64_t q = p / c;
  int64_t r = p % c;
  // Round half away from zero.
  if (2 * std::llabs(r) >= std::llabs(static_cast<int64_t>(c))) q += ((p < 0) != (c < 0)) ? -1 : 1;
  return q;
}

int ScaleRounded(int a, int b, int c) {
  const int64_t q = ScaleRoundedWide(a, b, c);
  // A result outside the int range also gives -1.
  if (q < std::numeric_limits<int>::min() || q > std::numeric_limits<int>::max()) return -1;
  return static_cast<int>(q);
}

}  // namespace kelvora
