#include "qtplatform/qt_draw_surface.h"

#include <QFontMetrics>
#include <QtMath>

#include <cmath>
#include <cstdlib>

#include "qtplatform/qt_fonts.h"
#include "qtplatform/qt_gbk.h"

namespace kelvora {

QtDrawSurface::QtDrawSurface(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
}

void QtDrawSurface::SelectFont(const FontRequest& font) {
  font_ = MakeQFont(font);
  turned_ = font.escapement == 900;
}

void QtDrawSurface::DrawText(int x, int y, std::string_view gbk) {
  const QString text = GbkToQString(std::string(gbk));
  QFontMetrics fm(font_);
  painter_.save();
  painter_.setFont(font_);
  painter_.setPen(Qt::black);
  painter_.translate(x, y);
  // A quarter turn anticlockwise: the text runs upwards from the reference point.
  if (turned_) painter_.rotate(-90);
  painter_.drawText(QPoint(0, fm.ascent()), text);
  painter_.restore();
}

TextExtent QtDrawSurface::MeasureText(std::string_view gbk) {
  QFontMetrics fm(font_);
  return {fm.horizontalAdvance(GbkToQString(std::string(gbk))), fm.height()};
}

void QtDrawSurface::SelectFramePen() {
  savedPen_ = painter_.pen();
  painter_.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void QtDrawSurface::RestorePen() { painter_.setPen(savedPen_); }

void QtDrawSurface::MoveTo(int x, int y) { current_ = QPoint(x, y); }

void QtDrawSurface::Plot(int x, int y) { painter_.fillRect(x, y, 1, 1, Qt::black); }

// Bresenham from the current point, every pixel but the last.
void QtDrawSurface::LineTo(int x1, int y1) {
  int x = current_.x();
  int y = current_.y();
  const int dx = std::abs(x1 - x);
  const int dy = -std::abs(y1 - y);
  const int sx = x < x1 ? 1 : -1;
  const int sy = y < y1 ? 1 : -1;
  int err = dx + dy;
  while (x != x1 || y != y1) {
    Plot(x, y);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  current_ = QPoint(x1, y1);
}

void QtDrawSurface::Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  const QRectF box(std::min(left, right), std::min(top, bottom), std::abs(right - left),
                   std::abs(bottom - top));
  if (box.width() <= 0 || box.height() <= 0) return;
  const QPointF c = box.center();
  // Angles counter-clockwise from three o'clock, with y pointing up as Qt counts them.
  auto angleOf = [&](int x, int y) {
    const double a = qRadiansToDegrees(std::atan2(-(y - c.y()) / (box.height() / 2),
                                                  (x - c.x()) / (box.width() / 2)));
    return a < 0 ? a + 360 : a;
  };
  const double start = angleOf(xs, ys);
  double span = angleOf(xe, ye) - start;
  if (span <= 0) span += 360;
  painter_.drawArc(box, qRound(start * 16), qRound(span * 16));
}

}  // namespace kelvora
