#include "qtplatform/raster_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/atomic_file.h"

namespace kelvora {

bool EncodeRasterPng(const RasterDots& dots, std::string& png) {
  if (dots.width <= 0) return false;
  QImage image(dots.width, PRINT_HEAD_DOTS, QImage::Format_Grayscale8);
  for (int y = 0; y < PRINT_HEAD_DOTS; ++y) {
    uchar* row = image.scanLine(y);
    for (int x = 0; x < dots.width; ++x) row[x] = dots.Ink(x, y) ? 0 : 255;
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
