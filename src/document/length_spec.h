// The length text of a page: automatic, or a fixed length centred or left-aligned after a margin.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

enum class LengthAlign : int { Auto = 0, Centre = 1, Left = 2 };

struct LengthSpec {
  LengthAlign align = LengthAlign::Auto;
  int lengthMm = 150;  // 8..150
  int marginMm = 2;    // 2..5, used when left-aligned

  bool operator==(const LengthSpec&) const = default;
};

LengthSpec ParseLengthSpec(std::string_view text);

// "自动", "居中,%d" or "左齐,%d,%d" (GBK).
std::string LengthText(LengthAlign align, int lengthMm, int marginMm);

}  // namespace kelvora
