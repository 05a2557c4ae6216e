/*
 * Checks that NormalizeBmp accepts well-formed uncompressed BMP images and rewrites the pixel-data
 * offset in the file header from the other headers, and that it refuses damaged or oversized
 * input. It also checks that ReadRegularFile reads only regular files within a byte limit. Test
 * images are built in memory by Bmp.
 */
#include "platform/bmp_file.h"
#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace kelvora {
namespace {

// Writes v in little-endian byte order, lowest byte first, as BMP header fields are stored.
void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
void Put16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v);
  s[at + 1] = static_cast<char>(v >> 8);
}

// A w × h picture with the given depth and colour table entries, pixel data zero.
std::string Bmp(int w, int h, int bpp, uint32_t used = 0, uint32_t compression = 0) {
  // Colour table entries: a depth of 8 or less defaults to 2^bpp entries when `used` is 0, so
  // Bmp(17, 4, 1) gets 2 entries, or 8 bytes.
  const uint32_t table = bpp <= 8 ? (used ? used : (1u << bpp)) : used;
  // Each pixel row is padded to a multiple of 4 bytes: w = 3 at 24 bits gives (72 + 31) / 32 = 3
  // words, or 12 bytes.
  const uint32_t stride = ((w * bpp + 31) / 32) * 4;
  std::string s(14 + 40 + table * 4 + stride * (h < 0 ? -h : h), '\0');
  s[0] = 'B';
  s[1] = 'M';
  Put32(s, 2, 999999);  // sizes and offsets in the file header are not trusted
  Put32(s, 10, 12345);
  // Info header: size 40, then width, height, planes, depth and compression, with the used-colour
  // count at offset 46.
  Put32(s, 14, 40);
  Put32(s, 18, static_cast<uint32_t>(w));
  Put32(s, 22, static_cast<uint32_t>(h));
  Put16(s, 26, 1);
  Put16(s, 28, static_cast<uint16_t>(bpp));
  Put32(s, 30, compression);
  Put32(s, 46, used);
  return s;
}

TEST(NormalizeBmp, GoodPicturesGetTheirRealPixelOffset) {
  struct Case {
    std::string file;
    uint32_t offset;
  };
  const Case cases[] = {
      {Bmp(3, 2, 24), 54},
      {Bmp(3, -2, 24), 54},  // top-down
      {Bmp(9, 3, 8), 54 + 256 * 4},
      {Bmp(9, 3, 8, 16), 54 + 16 * 4},
      {Bmp(17, 4, 1), 54 + 8},
  };
  for (const auto& c : cases) {
    auto out = NormalizeBmp(c.file);
    ASSERT_TRUE(out.has_value());
    // Reads the low 16 bits of the little-endian pixel offset at bytes 10 and 11, which are enough
    // for every expected value here.
    EXPECT_EQ(static_cast<unsigned char>((*out)[10]) | static_cast<unsigned char>((*out)[11]) << 8,
              static_cast<int>(c.offset));
  }
}

TEST(NormalizeBmp, DamagedOrHostilePicturesAreRefused) {
  std::string notBm = Bmp(3, 2, 24);
  notBm[0] = 'X';
  std::string huge = Bmp(3, 2, 24);
  Put32(huge, 18, 60000);  // declares far more pixels than the file holds
  Put32(huge, 22, 60000);
  std::string tablePastEnd = Bmp(4, 1, 8, 16);
  Put32(tablePastEnd, 46, 200);
  std::string rle = Bmp(4, 4, 8, 0, 1);
  std::string badDepth = Bmp(4, 4, 7);
  std::string zeroWidth = Bmp(4, 4, 24);
  Put32(zeroWidth, 18, 0);
  // The info header claims a length of 0xFFFF, far past the 38 bytes that follow the file header.
  std::string headerPastEnd = Bmp(4, 4, 24).substr(0, 14) + std::string("\xff\xff\x00\x00", 4) +
                              std::string(20, '\0');
  const std::string cases[] = {"",           "BM",      notBm,       huge,
                               tablePastEnd, rle,       badDepth,    zeroWidth,
                               headerPastEnd, Bmp(8, 8, 24).substr(0, 100)};
  for (const auto& c : cases) EXPECT_FALSE(NormalizeBmp(c).has_value()) << c.size();
}

TEST(ReadRegularFile, RegularFilesUpToTheLimit) {
  testing::TempDir dir;
  testing::WriteBytes(dir.File("a.bmp"), "12345");
  // The second argument is a byte limit: the 5-byte file reads under 10 and is refused under 4.
  EXPECT_EQ(ReadRegularFile(dir.File("a.bmp"), 10), "12345");
  EXPECT_FALSE(ReadRegularFile(dir.File("a.bmp"), 4).has_value());
  EXPECT_FALSE(ReadRegularFile(dir.Path(), 100).has_value());
  EXPECT_FALSE(ReadRegularFile(dir.File("missing"), 100).has_value());
}

}  // namespace
}  // namespace kelvora
