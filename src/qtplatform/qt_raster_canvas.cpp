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
  if (surface_) dirty_ |= surface_->Touched();
  surface_.reset();
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

DrawSurface& QtRasterCanvas::BeginLabel(int width, int height) {
  EndDrawing();
  // Only what the labels before drew is cleared: the rest of the rectangle asked for is white
  // already, and a short label does not pay for the whole canvas.
  (void)width;
  (void)height;
  const QRect clear = dirty_ & image_.rect();
  const QRgb white = qRgb(255, 255, 255);
  for (int y = clear.top(); y <= clear.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(line + clear.left(), line + clear.right() + 1, white);
  }
  dirty_ = QRect();
  painter_.emplace(&image_);
  surface_.emplace(*painter_);
  return *surface_;
}

bool QtRasterCanvas::ReadOneBit(int width, int rows, int stride, uint8_t* out) {
  EndDrawing();
  if (width < 0 || rows < 0 || stride < (width + 7) / 8) return false;
  std::memset(out, 0xFF, static_cast<size_t>(stride) * static_cast<size_t>(rows));
  // Pixels outside what was drawn are white: only the drawn part is read, eight at a time.
  const QRect read = dirty_ & QRect(0, 0, width, rows) & image_.rect();
  if (read.isEmpty()) return true;
  const int from = read.left() & ~7;
  const int to = read.right() + 1;
  for (int y = read.top(); y <= read.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    uint8_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int x = from; x < to; x += 8) {
      const int n = std::min(8, to - x);
      if (n == 8) {
        // Most of a label is white: eight pixels at once, two to a word.
        uint64_t words[4];
        std::memcpy(words, line + x, sizeof words);
        constexpr uint64_t kWhite = 0x00FFFFFF00FFFFFFull;
        if ((words[0] & words[1] & words[2] & words[3] & kWhite) == kWhite) continue;
      }
      // A bit for each pixel that is white; anything else is ink.
      uint8_t bits = 0;
      for (int k = 0; k < n; ++k) {
        bits |= static_cast<uint8_t>(((line[x + k] & 0xFFFFFFu) == 0xFFFFFFu) << (7 - k));
      }
      if (n < 8) bits |= static_cast<uint8_t>(0xFFu >> n);
      row[x >> 3] = bits;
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
