// The print canvas on a QImage: made once per job, drawn with the label drawing surface, read
// back as one bit per pixel.
#pragma once

#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>

#include "print/job/raster_canvas.h"
#include "qtplatform/qt_draw_surface.h"

namespace kelvora {

class QtRasterCanvas : public RasterCanvas {
 public:
  // nullptr when the image cannot be had.
  static std::unique_ptr<QtRasterCanvas> Create(int width, int height);
  ~QtRasterCanvas() override;

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  DrawSurface& BeginLabel(int width, int height) override;
  bool ReadOneBit(int width, int rows, int stride, uint8_t* out) override;

  // The picture as drawn (white background, black ink).
  const QImage& Image() const { return image_; }

 private:
  explicit QtRasterCanvas(QImage image);
  void EndDrawing();

  QImage image_;
  std::optional<QPainter> painter_;
  std::optional<QtDrawSurface> surface_;
  // What the labels drew since the canvas was last cleared: outside it, the canvas is white.
  QRect dirty_;
};

// The canvas maker a graphic job takes. Needs a QGuiApplication (fonts).
CanvasMaker QtCanvasMaker();

}  // namespace kelvora
