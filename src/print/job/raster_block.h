// The raster block of a graphic-mode label: a label's picture in the print head's dot columns,
// framed by blank groups and sent once per repeat batch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/stream/data_stream.h"

namespace kelvora {

// Dots of the head's band that a label's picture is centred on.
inline constexpr int PRINT_BAND_DOTS = 87;
// The most labels one raster block may repeat: larger repeat counts go in batches.
inline constexpr int RASTER_REPEAT_BATCH = 10;

// Bytes per row of a one-bit picture `width` pixels wide: whole 16-bit words.
int OneBitStride(int width);

// The dot where the picture's top row lands: (87 - rows) / 2, truncated toward zero; negative for
// a picture taller than the band.
int BandTop(int rows);

// The image rows whose dots are sent (first..last, inclusive) for a picture of `rows` rows whose
// top row lands on dot `top`: those on the head, the last row left out. Empty (last < first)
// when none is.
void SentImageRows(int rows, int top, int& first, int& last);

// Column group `group` (image byte `group` of every row) as 8 dot columns of 16 bytes: dot j of a
// column is bit (7 - j mod 8) of byte (15 - j / 8), and is set where image row j - top is ink (a
// 0 bit). Image rows up to rows - 2 are used (the last row is not sent); dots outside 0..127 are
// not set. `out` receives 128 bytes.
void PackColumnGroup(const uint8_t* image, int stride, int rows, int group, int top, uint8_t* out);

// The label's `groups` column groups, one after another.
std::string PackColumnGroups(const uint8_t* image, int stride, int rows, int groups, int top);

// The repeat count of each block for a label repeated `repeat` times: min(10, R - 10k) for
// k = 0, 1, ... while 10k < R; nothing for 0 or less.
std::vector<int> RepeatBatches(int repeat);

// One raster block: ESC "B" with material and diameter digits, the count and the raster length,
// three blank groups, the label's groups (128 bytes each, one command each), three blank groups,
// as one unit of the sink. On Stop the blocks already sent stay sent.
[[nodiscard]] Sent SendRasterBlock(CommandSink& sink, int material, int diameter, int count,
                                   const std::string& groups);

}  // namespace kelvora
