// What the number format harnesses share: a double taken from the input's first eight bytes, and
// the checks that a formatted number reads back as the number it stands for.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace kelvora::fuzz {

// The first eight bytes as a double (zero when there are fewer); the rest stays in `in`.
inline double TakeDouble(std::string_view& in) {
  double v = 0;
  if (in.size() >= sizeof v) {
    std::memcpy(&v, in.data(), sizeof v);
    in.remove_prefix(sizeof v);
  }
  return v;
}

// One byte, or zero when there is none.
inline unsigned TakeByte(std::string_view& in) {
  if (in.empty()) return 0;
  const auto b = static_cast<unsigned char>(in.front());
  in.remove_prefix(1);
  return b;
}

// The number a formatted text reads as, thousands separators left out; NaN when it is none.
inline double ReadBack(std::string text) {
  std::string digits;
  for (char c : text) {
    if (c != ',') digits.push_back(c);
  }
  if (digits.empty()) return std::nan("");
  char* end = nullptr;
  const double v = std::strtod(digits.c_str(), &end);
  return end == digits.c_str() + digits.size() ? v : std::nan("");
}

}  // namespace kelvora::fuzz
