// What label drawing needs from a drawing surface, in the surface's own units (screen pixels or
// printer dots), y growing downwards.
#pragma once

#include <string_view>

#include "platform/font_metrics.h"

namespace kelvora {

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;

  // The font that DrawText uses and MeasureText measures. With escapement 900 text runs a quarter
  // turn anticlockwise: a character of width w drawn at (x, y) covers x..x+H across and y-w..y.
  virtual void SelectFont(const FontRequest& font) = 0;
  // GBK text in black at its top-left reference point, background left as it is.
  virtual void DrawText(int x, int y, std::string_view gbk) = 0;
  virtual TextExtent MeasureText(std::string_view gbk) = 0;

  // A solid black pen one unit wide for the frame; RestorePen selects the one before it.
  virtual void SelectFramePen() = 0;
  virtual void RestorePen() = 0;
  virtual void MoveTo(int x, int y) = 0;
  // A line from the current point to (x, y), leaving (x, y) unpainted; (x, y) becomes current.
  virtual void LineTo(int x, int y) = 0;
  // An elliptic arc counter-clockwise inside the box, from the point where the ray from the
  // box's centre to (xs, ys) meets it to where the ray to (xe, ye) meets it. A box whose left
  // edge is right of its right edge is the same box.
  virtual void Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) = 0;
  // Black from (left, top) to (right, bottom), right and bottom left out (a code's modules). A
  // surface without a fill of its own draws it line by line with the frame pen.
  virtual void FillBlack(int left, int top, int right, int bottom) {
    if (right <= left) return;
    SelectFramePen();
    for (int y = top; y < bottom; ++y) {
      MoveTo(left, y);
      LineTo(right, y);
    }
    RestorePen();
  }
};

}  // namespace kelvora
