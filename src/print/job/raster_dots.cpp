/*
 * Unpacks whole column groups back into a row-major ink picture, 128 dot rows by 8 columns per
 * group.
 */
#include "print/job/raster_dots.h"

namespace kelvora {

RasterDots UnpackRasterGroups(std::string_view groups) {
  constexpr size_t kColumnBytes = PRINT_HEAD_DOTS / 8;
  constexpr size_t kGroupBytes = 8 * kColumnBytes;
  RasterDots dots;
  const size_t columns = groups.size() / kGroupBytes * 8;
  dots.width = static_cast<int>(columns);
  dots.ink.assign(columns * PRINT_HEAD_DOTS, 0);
  for (size_t x = 0; x < columns; ++x) {
    // Columns follow one another 16 bytes apart across groups, so 256 bytes give 16 columns.
    std::string_view column = groups.substr(x * kColumnBytes, kColumnBytes);
    for (size_t j = 0; j < PRINT_HEAD_DOTS; ++j) {
      auto byte = static_cast<unsigned char>(column[kColumnBytes - 1 - j / 8]);
      if (byte & (0x80u >> (j % 8))) dots.ink[j * columns + x] = 1;
    }
  }
  return dots;
}

}  // namespace kelvora
