// The print canvas of a graphic-mode job: a drawing surface in printer dots that is made once per
// job, cleared for every label and read back as one bit per pixel. The window and the
// command-line tool give a Qt implementation (qtplatform/qt_raster_canvas.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/draw_surface.h"

namespace kelvora {

class RasterCanvas {
 public:
  virtual ~RasterCanvas() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Starts a label: the rectangle (0, 0, width, height), as far as it lies on the canvas, becomes
  // white. The surface draws black in dots, one unit per dot, until ReadOneBit.
  virtual DrawSurface& BeginLabel(int width, int height) = 0;

  // Ends the label's drawing and reads rows 0 .. rows - 1 of the rectangle (0, 0, width, rows)
  // into `out`, `stride` bytes per row (at least (width + 7) / 8), top row first, the leftmost
  // pixel in the most significant bit: a white pixel gives 1, any other 0. Bits beyond the width
  // and pixels beyond the canvas read as white. False when the picture cannot be read (no memory).
  virtual bool ReadOneBit(int width, int rows, int stride, uint8_t* out) = 0;
};

// Makes the canvas of a job; nullptr when there is no memory for it.
using CanvasMaker = std::function<std::unique_ptr<RasterCanvas>(int width, int height)>;

}  // namespace kelvora
