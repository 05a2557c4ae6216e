#include "qtplatform/qt_raster_canvas.h"

#include <algorithm>
#include <cstring>

namespace kelvora {

std::unique_ptr<QtRasterCanvas> QtRasterCanvas::Create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  image.fill(Qt::white);
  return std::unique_ptr<QtRasterCanvas>(new QtRasterCanvas(std::move(image)));
}

QtRasterCanvas::QtRasterCanvas(QImage image) : image_(std::move(image)) {}

QtRasterCanvas::~QtRasterCanvas() { EndDrawing(); }

void QtRasterCanvas::EndDrawing() {
  surface_.reset();
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

DrawSurface& QtRasterCanvas::BeginLabel(int width, int height) {
  EndDrawing();
  const int w = std::clamp(width, 0, image_.width());
  const int h = std::clamp(height, 0, image_.height());
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(line, line + w, white);
  }
  painter_.emplace(&image_);
  surface_.emplace(*painter_);
  return *surface_;
}

bool QtRasterCanvas::ReadOneBit(int width, int rows, int stride, uint8_t* out) {
  EndDrawing();
  if (width < 0 || rows < 0 || stride < (width + 7) / 8) return false;
  std::memset(out, 0xFF, static_cast<size_t>(stride) * static_cast<size_t>(rows));
  const int w = std::min(width, image_.width());
  const int h = std::min(rows, image_.height());
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    uint8_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int x = 0; x < w; ++x) {
      // Anything but white is ink.
      if ((line[x] & 0xFFFFFFu) != 0xFFFFFFu) {
        row[x >> 3] &= static_cast<uint8_t>(~(0x80u >> (x & 7)));
      }
    }
  }
  return true;
}

CanvasMaker QtCanvasMaker() {
  return [](int width, int height) -> std::unique_ptr<RasterCanvas> {
    return QtRasterCanvas::Create(width, height);
  };
}

}  // namespace kelvora
