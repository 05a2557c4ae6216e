// The dots of a raster block as a picture: 128 dots high (the print head), 8 dot columns per
// column group. Used to show what a block would print.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvora {

inline constexpr int PRINT_HEAD_DOTS = 128;

struct RasterDots {
  int width = 0;             // dot columns
  std::vector<uint8_t> ink;  // PRINT_HEAD_DOTS rows of `width`, dot 0 first; 1 = ink

  bool Ink(int column, int dot) const {
    return ink[static_cast<size_t>(dot) * static_cast<size_t>(width) +
               static_cast<size_t>(column)] != 0;
  }
};

// Unpacks whole 128-byte column groups (a trailing part group is ignored). In each dot column of
// 16 bytes, dot j is bit (7 - j mod 8) of byte (15 - j / 8).
RasterDots UnpackRasterGroups(std::string_view groups);

}  // namespace kelvora
