// The length text of a page: automatic, or a fixed length centred or left-aligned after a margin.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

enum LengthAlign : int { LENGTH_AUTO = 0, LENGTH_CENTRE = 1, LENGTH_LEFT = 2 };

struct LengthSpec {
  int align = LENGTH_AUTO;
  int lengthMm = 150;  // 8..150
  int marginMm = 2;    // 2..5, used when left-aligned

  bool operator==(const LengthSpec&) const = default;
};

LengthSpec ParseLengthSpec(std::string_view text);

// "自动", "居中,%d" or "左齐,%d,%d" (GBK).
std::string LengthText(int align, int lengthMm, int marginMm);

}  // namespace kelvora
