// PNG and JPEG pictures as labels: their resolution, their turn, their width on the material,
// and files that are damaged, hostile or not pictures at all.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "printer/picture_file.h"
#include "qtplatform/gui_app.h"

namespace kelvora {
namespace {

// A picture as Qt's writers (libpng, libjpeg) write it: white, with a black block at its top
// left corner, `dpi` dots per inch stated (none when 0).
std::string Picture(int width, int height, int dpi, const char* format, int block = 8) {
  EnsureGuiApplication();
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter(&image).fillRect(0, 0, block, block, Qt::black);
  if (dpi > 0) {
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format, 95));
  return bytes.toStdString();
}

// PNG chunks by hand: the signature, then each chunk's length, type and data (CRCs are not
// looked at for the header).
std::string Chunk(const std::string& type, const std::string& data) {
  const uint32_t n = static_cast<uint32_t>(data.size());
  std::string c = {static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                   static_cast<char>(n >> 8), static_cast<char>(n)};
  return c + type + data + std::string(4, '\0');
}
std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}
const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// The PNG without its pHYs chunk: a picture that states no resolution.
std::string WithoutResolution(const std::string& png) {
  std::string out = png.substr(0, 8);
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t length =
        static_cast<uint8_t>(png[at]) << 24 | static_cast<uint8_t>(png[at + 1]) << 16 |
        static_cast<uint8_t>(png[at + 2]) << 8 | static_cast<uint8_t>(png[at + 3]);
    if (png.compare(at + 4, 4, "pHYs") != 0) out += png.substr(at, 12 + length);
    at += 12 + length;
  }
  return out;
}

TEST(PictureFile, TheResolutionTheFileStates) {
  auto png = StatedResolution(Picture(20, 10, 300, "PNG"));
  ASSERT_TRUE(png);
  EXPECT_NEAR(png->x, 300, 0.1);
  auto jpeg = StatedResolution(Picture(20, 10, 150, "JPEG"));
  ASSERT_TRUE(jpeg);
  EXPECT_NEAR(jpeg->y, 150, 0.1);
  const std::string ihdr =
      Chunk("IHDR", Be32(10) + Be32(10) + std::string("\x08\x00\x00\x00\x00", 5));
  EXPECT_FALSE(StatedResolution(kSignature + ihdr + Chunk("IDAT", "")));
  // A pHYs in units that are not metres, or after the picture data, says nothing.
  const std::string aspect = Chunk("pHYs", Be32(11811) + Be32(11811) + std::string(1, '\0'));
  EXPECT_FALSE(StatedResolution(kSignature + ihdr + aspect + Chunk("IDAT", "")));
  const std::string late = Chunk("pHYs", Be32(11811) + Be32(11811) + std::string(1, '\1'));
  EXPECT_FALSE(StatedResolution(kSignature + ihdr + Chunk("IDAT", "") + late));
  // A chunk length beyond the file ends the search.
  EXPECT_FALSE(StatedResolution(kSignature + Be32(0xFFFFFFF0) + "tEXt"));
  EXPECT_FALSE(StatedResolution("GIF89a"));
}

TEST(PictureFile, PicturesBecomeLabels) {
  struct Case {
    const char* name;
    std::string bytes;
    int maxAcross;
    int columns, rows;
    std::pair<int, int> inkAt;  // a dot that must be ink: column, row
  };
  const Case cases[] = {
      {"a 30 x 6.5 mm label at 300 dpi, one pixel a dot",
       Picture(354, 77, 300, "PNG"),
       77,
       354,
       77,
       {0, 0}},
      {"at 600 dpi, halved", Picture(708, 154, 600, "PNG", 16), 77, 354, 77, {7, 7}},
      {"no resolution stated: one pixel a dot",
       WithoutResolution(Picture(100, 40, 96, "PNG")),
       77,
       100,
       40,
       {0, 0}},
      {"72 dpi, wider than the material when scaled: fitted to it",
       Picture(354, 77, 72, "PNG", 20),
       77,
       354,
       77,
       {19, 19}},
      {"wider than the material: scaled down to it",
       Picture(200, 100, 300, "PNG", 20),
       50,
       100,
       50,
       {9, 9}},
      {"a tall page: its last line is the first column",
       Picture(40, 200, 300, "PNG"),
       77,
       200,
       40,
       {199, 0}},
      {"a JPEG", Picture(120, 60, 300, "JPEG", 12), 77, 120, 60, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto label = DecodePictureLabel(c.bytes, c.maxAcross, Halftone::Threshold, error);
    ASSERT_TRUE(label) << error;
    EXPECT_EQ(label->columns, c.columns);
    EXPECT_EQ(label->rows, c.rows);
    EXPECT_TRUE(label->Ink(c.inkAt.first, c.inkAt.second));
    EXPECT_FALSE(label->Ink(c.columns - 1, c.rows - 1));
  }
}

TEST(PictureFile, TransparentIsWhite) {
  EnsureGuiApplication();
  QImage image(30, 10, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  std::string error;
  const auto label = DecodePictureLabel(bytes.toStdString(), 77, Halftone::Threshold, error);
  ASSERT_TRUE(label) << error;
  EXPECT_EQ(std::count(label->ink.begin(), label->ink.end(), 1), 0);
}

TEST(PictureFile, DamagedHostileAndForeignFilesAreRefused) {
  const std::string png = Picture(354, 77, 300, "PNG");
  const std::string huge =
      kSignature +
      Chunk("IHDR", Be32(100000) + Be32(100000) + std::string("\x08\x00\x00\x00\x00", 5)) +
      Chunk("IDAT", std::string(16, '\0'));
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "THISISFORORBLABELPROJECT"},
      {"a truncated PNG", png.substr(0, png.size() / 2)},
      {"a PNG that claims 10^10 pixels", huge},
      {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(DecodePictureLabel(bytes, 77, Halftone::Threshold, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace kelvora
