#include "qtplatform/raster_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>

#include "platform/atomic_file.h"

namespace kelvora {

bool EncodeRasterPng(const RasterDots& dots, std::string& png) {
  return EncodeRasterPng(std::vector<RasterDots>{dots}, png);
}

bool EncodeRasterPng(const std::vector<RasterDots>& labels, std::string& png) {
  int width = 0;
  for (const RasterDots& dots : labels) width = std::max(width, dots.width);
  if (width <= 0) return false;
  const int height =
      static_cast<int>(labels.size()) * (PRINT_HEAD_DOTS + RASTER_PNG_GAP) - RASTER_PNG_GAP;
  QImage image(width, height, QImage::Format_Grayscale8);
  image.fill(255);
  for (size_t i = 0; i < labels.size(); ++i) {
    const RasterDots& dots = labels[i];
    const int top = static_cast<int>(i) * (PRINT_HEAD_DOTS + RASTER_PNG_GAP);
    for (int y = 0; y < PRINT_HEAD_DOTS; ++y) {
      uchar* row = image.scanLine(top + y);
      for (int x = 0; x < dots.width; ++x) row[x] = dots.Ink(x, y) ? 0 : 255;
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  png.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

bool SaveRasterPng(const RasterDots& dots, const std::string& path) {
  std::string png;
  return EncodeRasterPng(dots, png) && WriteFileAtomically(path, png);
}

}  // namespace kelvora
