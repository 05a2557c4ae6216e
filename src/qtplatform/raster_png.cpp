/*
 * Turns print-head dots into one-bit PNG pictures, either one label or several stacked into a
 * sheet. Both encoders start from a white Format_Mono image made by MonoImage, set index 1
 * wherever a dot has ink, and hand the image to SavePng, which encodes it into memory.
 * SaveRasterPng then writes those bytes to a file atomically.
 */
#include "qtplatform/raster_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cstdint>

#include "platform/atomic_file.h"

namespace kelvora {

namespace {

bool SavePng(const QImage& image, std::string& png) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  png.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

// A one-bit picture, white; index 1 is ink.
QImage MonoImage(int width, int height) {
  QImage image(width, height, QImage::Format_Mono);
  if (image.isNull()) return image;
  image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  // fill(0) sets every pixel to colour index 0, which the table above makes white.
  image.fill(0);
  return image;
}

}  // namespace

bool EncodeRasterPng(const RasterDots& dots, std::string& png) {
  if (dots.width <= 0) return false;
  QImage image = MonoImage(dots.width, PRINT_HEAD_DOTS);
  if (image.isNull()) return false;
  for (int y = 0; y < PRINT_HEAD_DOTS; ++y) {
    for (int x = 0; x < dots.width; ++x) {
      if (dots.Ink(x, y)) image.setPixel(x, y, 1);
    }
  }
  return SavePng(image, png);
}

bool EncodeRasterSheetPng(const std::vector<std::string>& labelGroups, std::string& png) {
  constexpr size_t kColumnBytes = PRINT_HEAD_DOTS / 8;
  int width = 0;
  for (const std::string& g : labelGroups) {
    // Only whole 128-byte groups count, each giving 8 columns; for example 384 bytes give 24
    // columns, and a shorter tail is ignored.
    width = std::max(width, static_cast<int>(g.size() / 128 * 8));
  }
  if (width <= 0) return false;
  // With the 128 rows the header states, two labels give 2 × 136 − 8 = 264 rows, because no gap
  // follows the last label.
  const int height =
      static_cast<int>(labelGroups.size()) * (PRINT_HEAD_DOTS + RASTER_PNG_GAP) - RASTER_PNG_GAP;
  QImage image = MonoImage(width, height);
  if (image.isNull()) return false;
  for (size_t i = 0; i < labelGroups.size(); ++i) {
    const std::string& g = labelGroups[i];
    const int top = static_cast<int>(i) * (PRINT_HEAD_DOTS + RASTER_PNG_GAP);
    const int columns = static_cast<int>(g.size() / 128 * 8);
    // Dot j of a column is bit (7 - j mod 8) of its byte 15 - j / 8.
    for (int x = 0; x < columns; ++x) {
      const auto* column = reinterpret_cast<const uint8_t*>(g.data()) + x * kColumnBytes;
      for (int j = 0; j < PRINT_HEAD_DOTS; ++j) {
        // Dot 0, the top row, is bit 7 of byte 15, and dot 127 is bit 0 of byte 0.
        if ((column[15 - j / 8] >> (7 - j % 8)) & 1) image.setPixel(x, top + j, 1);
      }
    }
  }
  return SavePng(image, png);
}

bool SaveRasterPng(const RasterDots& dots, const std::string& path) {
  std::string png;
  return EncodeRasterPng(dots, png) &&
         WriteFileAtomically(path, png, nullptr, Durability::Unsynced);
}

}  // namespace kelvora
