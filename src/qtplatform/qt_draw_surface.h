// Label drawing on a QPainter with the conventions of the drawing code: top-left text reference
// points, quarter-turned text, lines that leave their end point unpainted, arcs from a box and
// two points. Ink is black; the caller owns the painter and its device.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPoint>

#include "platform/draw_surface.h"

namespace kelvora {

class QtDrawSurface : public DrawSurface {
 public:
  explicit QtDrawSurface(QPainter& painter);

  void SelectFont(const FontRequest& font) override;
  void DrawText(int x, int y, std::string_view gbk) override;
  TextExtent MeasureText(std::string_view gbk) override;
  void SelectFramePen() override;
  void RestorePen() override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) override;

 private:
  void Plot(int x, int y);

  QPainter& painter_;
  QFont font_;
  bool turned_ = false;
  QPoint current_;
  QPen savedPen_;
};

}  // namespace kelvora
