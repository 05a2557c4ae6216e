#include "qtplatform/raster_png.h"

#include <QImage>
#include <QString>

namespace kelvora {

bool SaveRasterPng(const RasterDots& dots, const std::string& path) {
  if (dots.width <= 0) return false;
  QImage image(dots.width, PRINT_HEAD_DOTS, QImage::Format_Grayscale8);
  for (int y = 0; y < PRINT_HEAD_DOTS; ++y) {
    uchar* row = image.scanLine(y);
    for (int x = 0; x < dots.width; ++x) row[x] = dots.Ink(x, y) ? 0 : 255;
  }
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace kelvora
