#include "print/job/raster_dots.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvora {
namespace {

TEST(RasterDots, DotLayoutOfAColumnGroup) {
  // Group 0, leftmost column: dot 5 is bit 2 of byte 15. Column 9 (group 1, second column):
  // dot 127 is bit 0 of byte 0; dot 8 is bit 7 of byte 14.
  std::string groups(2 * 128, '\0');
  groups[15] = 0x04;
  groups[128 + 16 + 0] = 0x01;
  groups[128 + 16 + 14] = static_cast<char>(0x80);
  groups += std::string(50, '\x7f');  // a part group is ignored
  RasterDots dots = UnpackRasterGroups(groups);
  ASSERT_EQ(dots.width, 16);
  ASSERT_EQ(dots.ink.size(), 16u * 128u);
  int ink = 0;
  for (uint8_t d : dots.ink) ink += d;
  EXPECT_EQ(ink, 3);
  EXPECT_TRUE(dots.Ink(0, 5));
  EXPECT_TRUE(dots.Ink(9, 127));
  EXPECT_TRUE(dots.Ink(9, 8));
}

}  // namespace
}  // namespace kelvora
