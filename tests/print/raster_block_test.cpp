// The raster block: dot layout of the column groups, the band, repeat batches, the header.
#include "print/job/raster_block.h"

#include <gtest/gtest.h>

#include "print/job/raster_dots.h"
#include "print/stream/printer_commands.h"
#include "print/stream/stream_decoder.h"

namespace kelvora {
namespace {

// A one-bit picture, all white, `rows` high and `bytes` bytes wide.
struct Picture {
  // Bits start at 0xFF, so a set bit is white and inking clears it. Rows are stride bytes apart.
  Picture(int bytesPerRow, int rows) : stride(bytesPerRow), rows(rows) {
    bits.assign(static_cast<size_t>(stride * rows), 0xFF);
  }
  // Pixel x sits in byte x/8 of its row, with the leftmost pixel in the high bit. For example, x =
  // 11 clears mask 0x10 in byte 1.
  void Ink(int x, int y) { bits[static_cast<size_t>(y * stride + x / 8)] &= ~(0x80 >> (x % 8)); }
  void InkColumn(int x) {
    for (int y = 0; y < rows; ++y) Ink(x, y);
  }
  int stride;
  int rows;
  std::vector<uint8_t> bits;
};

// Lists the head dots, from 0 to PRINT_HEAD_DOTS - 1, that carry ink in one column.
std::vector<int> InkDots(const RasterDots& dots, int column) {
  std::vector<int> out;
  for (int j = 0; j < PRINT_HEAD_DOTS; ++j) {
    if (dots.Ink(column, j)) out.push_back(j);
  }
  return out;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int j = first; j <= last; ++j) out.push_back(j);
  return out;
}

TEST(RasterBlock, OneDotLandsInItsBitAndByte) {
  Picture p(2, 76);
  p.Ink(0, 0);
  uint8_t group[128];
  // Each dot is the image row plus the band top. Within a column's 16 bytes, dot d is bit 7 - d%8
  // of byte 15 - d/8. So row 0 with top 5 is dot 5, in byte 15 with mask 0x04.
  PackColumnGroup(p.bits.data(), p.stride, p.rows, 0, BandTop(76), group);
  EXPECT_EQ(BandTop(76), 5);
  for (int i = 0; i < 128; ++i) EXPECT_EQ(group[i], i == 15 ? 0x04 : 0) << i;

  // Pixel 11 is column 3 of the second group; image row 9 is dot 14 (byte 14, bit 1).
  Picture q(2, 76);
  q.Ink(11, 9);
  // Group 1 starts at pixel 8, so pixel 11 is its fourth column, at bytes 48 to 63.
  PackColumnGroup(q.bits.data(), q.stride, q.rows, 1, 5, group);
  for (int i = 0; i < 128; ++i) EXPECT_EQ(group[i], i == 3 * 16 + 14 ? 0x02 : 0) << i;
}

TEST(RasterBlock, PictureIsCentredOnTheBandAndCutToTheHead) {
  struct Case {
    int rows;  // h
    int top;   // T
    std::vector<int> dots;
  };
  // In each case the picture's last row gets no dot. 76 rows at top 5 reach only dot 79, 87 rows
  // at top 0 reach dot 85, and a one-row picture gives no dots at all.
  const Case cases[] = {
      {76, 5, Range(5, 79)},      // 6.5 mm tube: row 75 is not sent
      {128, -20, Range(0, 106)},  // 12 mm label: rows above dot 0 are dropped
      {87, 0, Range(0, 85)},     {1, 43, {}}, {0, 43, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BandTop(c.rows), c.top) << c.rows;
    Picture p(2, c.rows);
    p.InkColumn(0);
    p.InkColumn(15);
    // Two groups of 8 columns, at 128 bytes each, cover the 16-pixel width. Unpacking them must
    // give ink only in columns 0 and 15.
    const std::string groups = PackColumnGroups(p.bits.data(), p.stride, p.rows, 2, c.top);
    ASSERT_EQ(groups.size(), 256u);
    const RasterDots dots = UnpackRasterGroups(groups);
    EXPECT_EQ(InkDots(dots, 0), c.dots) << c.rows;
    EXPECT_EQ(InkDots(dots, 15), c.dots) << c.rows;
    for (int x = 1; x < 15; ++x) EXPECT_TRUE(InkDots(dots, x).empty()) << c.rows << " " << x;
  }
}

TEST(RasterBlock, RepeatCountsAboveTenGoInBatches) {
  struct Case {
    int repeat;
    std::vector<int> batches;
  };
  const Case cases[] = {
      {-1, {}},   {0, {}},       {1, {1}},          {3, {3}},
      {10, {10}}, {11, {10, 1}}, {25, {10, 10, 5}}, {100, std::vector<int>(10, 10)},
  };
  // Counts above 10 split into full batches of 10 plus the rest. Zero and negative counts give no
  // batch.
  for (const Case& c : cases) EXPECT_EQ(RepeatBatches(c.repeat), c.batches) << c.repeat;
}

TEST(RasterBlock, HeaderBlankGroupsAndOneCommandPerGroup) {
  std::string groups(11 * 128, '\0');
  groups[5] = 0x11;
  CollectingSink sink;
  // The 11 label groups plus 3 blank groups on each side make 17 groups, so the header's length
  // field is 17 * 128 = 2176. The sink sees the header, 3 blanks, 11 groups and 3 blanks as 18
  // buffers.
  ASSERT_EQ(SendRasterBlock(sink, 2, 1, 3, groups), Sent::Written);
  EXPECT_EQ(sink.BufferCount(), 11u + 7u);
  EXPECT_EQ(sink.Bytes().substr(0, 11),
            "\x1b"
            "B"
            "\x32\x31"
            "03"
            "02176");
  EXPECT_EQ(sink.Bytes().size(), 11u + 17u * 128u);
  EXPECT_EQ(sink.Bytes().substr(11, 3 * 128), std::string(3 * 128, '\0'));
  EXPECT_EQ(sink.Bytes().substr(11 + 3 * 128, 11 * 128), groups);
  // Decoding these bytes gives back one raster block, whose label group count leaves out the six
  // blanks.
  const auto decoded = DecodeStream(sink.Bytes());
  ASSERT_EQ(decoded.size(), 1u);
  EXPECT_EQ(decoded[0].LabelGroups(), 11);

  // A failed command stops the block at once.
  CollectingSink failing;
  // After CancelAfter(5), only five buffers are recorded and the block returns Stop, rather than
  // sending the 18 buffers of a full block.
  failing.CancelAfter(5);
  EXPECT_EQ(SendRasterBlock(failing, 2, 1, 3, groups), Sent::Stop);
  EXPECT_EQ(failing.BufferCount(), 5u);
}

}  // namespace
}  // namespace kelvora
