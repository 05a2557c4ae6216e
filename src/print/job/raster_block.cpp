/*
 * Turns a label's one-bit picture into the print head's dot columns and sends it as a raster
 * block. BandTop places the picture in the band and SentImageRows clips its rows to the head.
 * PackColumnGroup packs each image byte column into eight 16-byte dot columns. SendRasterBlock
 * frames the packed groups with blank groups behind a header whose length counts them all.
 */
#include "print/job/raster_block.h"

#include <algorithm>

#include "print/job/raster_dots.h"
#include "print/stream/printer_commands.h"

namespace kelvora {

// Rounds up to whole 16-bit words: width 17 gives (17 + 15) / 16 * 2 = 4 bytes, width 16 gives 2.
int OneBitStride(int width) { return width <= 0 ? 0 : (width + 15) / 16 * 2; }

// Rows 40 give (87 - 40) / 2 = 23; rows 100 give -13 / 2 = -6.
int BandTop(int rows) { return (PRINT_BAND_DOTS - rows) / 2; }

void SentImageRows(int rows, int top, int& first, int& last) {
  // The dots that image rows 0 .. rows - 2 reach, held to the head.
  const int firstDot = std::max(top, 0);
  // For rows 40 and top 23, this keeps dots 23 .. min(61, 127, 104) = 61, so rows 0 .. 38; for
  // rows 100 and top -6, it keeps dots 0 .. 92, so rows 6 .. 98.
  const int lastDot = std::min({top + rows - 2, PRINT_HEAD_DOTS - 1, PRINT_HEAD_DOTS - 1 - top});
  first = firstDot - top;
  last = lastDot - top;
}

void PackColumnGroup(const uint8_t* image, int stride, int rows, int group, int top, uint8_t* out) {
  constexpr int kColumnBytes = PRINT_HEAD_DOTS / 8;
  std::fill(out, out + RASTER_GROUP_BYTES, uint8_t{0});
  int firstRow = 0, lastRow = -1;
  SentImageRows(rows, top, firstRow, lastRow);
  for (int j = firstRow + top; j <= lastRow + top; ++j) {
    // Inverted so that ink (a 0 bit) becomes 1; pixel k of the group lands in dot column k, and
    // dot 10, for example, is bit 0x20 of byte 14.
    const uint8_t ink = static_cast<uint8_t>(~image[static_cast<size_t>(j - top) * stride + group]);
    if (ink == 0) continue;
    const uint8_t dotBit = static_cast<uint8_t>(0x80u >> (j % 8));
    const int byte = kColumnBytes - 1 - j / 8;
    for (int k = 0; k < 8; ++k) {
      if (ink & (0x80u >> k)) out[k * kColumnBytes + byte] |= dotBit;
    }
  }
}

std::string PackColumnGroups(const uint8_t* image, int stride, int rows, int groups, int top) {
  // A negative group count gives an empty string and packs nothing.
  std::string out(static_cast<size_t>(std::max(groups, 0)) * RASTER_GROUP_BYTES, '\0');
  for (int c = 0; c < groups; ++c) {
    PackColumnGroup(image, stride, rows, c, top,
                    reinterpret_cast<uint8_t*>(out.data()) + c * RASTER_GROUP_BYTES);
  }
  return out;
}

std::vector<int> RepeatBatches(int repeat) {
  std::vector<int> counts;
  for (int k = 0; RASTER_REPEAT_BATCH * k < repeat; ++k) {
    // Repeat 25 gives batches of 10, 10 and 5.
    counts.push_back(std::min(RASTER_REPEAT_BATCH, repeat - RASTER_REPEAT_BATCH * k));
  }
  return counts;
}

Sent SendRasterBlock(CommandSink& sink, int material, int diameter, int count,
                     const std::string& groups) {
  // A trailing part group is not sent, and the header's length counts only whole groups, so the
  // two agree.
  const size_t labelGroups = groups.size() / RASTER_GROUP_BYTES;
  const int rasterBytes =
      static_cast<int>((labelGroups + 2 * RASTER_BLANK_GROUPS) * RASTER_GROUP_BYTES);
  // The printer takes the next bytes as picture until the block's length is reached: a block
  // cut short would swallow the next job's commands.
  SinkUnit unit(sink);
  if (SendCommand(sink, RasterHeaderCommand(material, diameter, count, rasterBytes)) !=
      Sent::Written) {
    return Sent::Stop;
  }
  const std::string blank(RASTER_GROUP_BYTES, '\0');
  for (int i = 0; i < RASTER_BLANK_GROUPS; ++i) {
    if (SendCommand(sink, CMD_RAW_DATA, blank) != Sent::Written) return Sent::Stop;
  }
  for (size_t c = 0; c < labelGroups; ++c) {
    const std::string_view group =
        std::string_view(groups).substr(c * RASTER_GROUP_BYTES, RASTER_GROUP_BYTES);
    if (SendCommand(sink, CMD_RAW_DATA, group) != Sent::Written) return Sent::Stop;
  }
  for (int i = 0; i < RASTER_BLANK_GROUPS; ++i) {
    if (SendCommand(sink, CMD_RAW_DATA, blank) != Sent::Written) return Sent::Stop;
  }
  return unit.Done();
}

}  // namespace kelvora
