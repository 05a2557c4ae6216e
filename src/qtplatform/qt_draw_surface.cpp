#include "qtplatform/qt_draw_surface.h"

#include <QPaintDevice>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "qtplatform/qt_fonts.h"
#include "qtplatform/qt_gbk.h"

namespace kelvora {
namespace {

// One- and two-byte characters are measured once per font.
bool CacheKey(std::string_view gbk, uint32_t& key) {
  if (gbk.empty() || gbk.size() > 2) return false;
  key = static_cast<uint32_t>(gbk.size()) << 16 |
        static_cast<uint32_t>(static_cast<uint8_t>(gbk[0])) << 8;
  if (gbk.size() == 2) key |= static_cast<uint8_t>(gbk[1]);
  return true;
}

}  // namespace

QtDrawSurface::QtDrawSurface(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  if (const QPaintDevice* d = painter_.device()) device_ = QRect(0, 0, d->width(), d->height());
}

void QtDrawSurface::SelectFont(const FontRequest& font) {
  font_ = MakeQFont(font);
  metrics_.emplace(font_);
  widths_.clear();
  turned_ = font.escapement == 900;
}

TextExtent QtDrawSurface::MeasureText(std::string_view gbk) {
  if (!metrics_) metrics_.emplace(font_);
  uint32_t key = 0;
  const bool cached = CacheKey(gbk, key);
  if (cached) {
    auto it = widths_.find(key);
    if (it != widths_.end()) return {it->second, metrics_->height()};
  }
  const int width = metrics_->horizontalAdvance(GbkToQString(std::string(gbk)));
  if (cached) widths_.emplace(key, width);
  return {width, metrics_->height()};
}

void QtDrawSurface::DrawText(int x, int y, std::string_view gbk) {
  const TextExtent e = MeasureText(gbk);
  // What the text may cover, with room for glyphs that lean out of their advance.
  const int64_t slack = e.height;
  const int64_t along = e.width, across = e.height;
  int64_t left = x, top = y, right = x + along, bottom = y + across;
  if (turned_) {
    right = x + across;
    top = y - along;
    bottom = y;
  }
  if (right + slack < device_.left() || left - slack > device_.right() ||
      bottom + slack < device_.top() || top - slack > device_.bottom()) {
    return;
  }
  Touch(left - slack, top - slack, right + slack, bottom + slack);
  painter_.save();
  painter_.setFont(font_);
  painter_.setPen(Qt::black);
  painter_.translate(x, y);
  // A quarter turn anticlockwise: the text runs upwards from the reference point.
  if (turned_) painter_.rotate(-90);
  painter_.drawText(QPoint(0, metrics_->ascent()), GbkToQString(std::string(gbk)));
  painter_.restore();
}

void QtDrawSurface::Touch(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  left = std::max<int64_t>(left, device_.left());
  top = std::max<int64_t>(top, device_.top());
  right = std::min<int64_t>(right, device_.right());
  bottom = std::min<int64_t>(bottom, device_.bottom());
  if (left > right || top > bottom) return;
  touched_ |= QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                    QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

void QtDrawSurface::SelectFramePen() {
  savedPen_ = painter_.pen();
  painter_.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void QtDrawSurface::RestorePen() { painter_.setPen(savedPen_); }

void QtDrawSurface::MoveTo(int x, int y) { current_ = QPoint(x, y); }

void QtDrawSurface::Fill(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  left = std::max<int64_t>(left, device_.left());
  top = std::max<int64_t>(top, device_.top());
  right = std::min<int64_t>(right, device_.right());
  bottom = std::min<int64_t>(bottom, device_.bottom());
  if (left > right || top > bottom) return;
  Touch(left, top, right, bottom);
  painter_.fillRect(QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                          QPoint(static_cast<int>(right), static_cast<int>(bottom))),
                    Qt::black);
}

// The pixels of the line from `from` towards `to`, `to` itself left out: one step along the
// longer axis per pixel, the other coordinate rounded. Runs of pixels in one row (or column)
// are filled at once, and only the steps that lie on the device are taken.
void QtDrawSurface::Line(QPoint from, QPoint to) {
  const int64_t x0 = from.x(), y0 = from.y();
  const int64_t dx = static_cast<int64_t>(to.x()) - x0, dy = static_cast<int64_t>(to.y()) - y0;
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  if (adx == 0 && ady == 0) return;
  const bool alongX = adx >= ady;
  const int64_t steps = alongX ? adx : ady;
  const int64_t minor = alongX ? ady : adx;
  const int64_t major0 = alongX ? x0 : y0, minor0 = alongX ? y0 : x0;
  const int64_t majorSign = (alongX ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorSign = (alongX ? dy : dx) < 0 ? -1 : 1;
  const int64_t lo = alongX ? device_.left() : device_.top();
  const int64_t hi = alongX ? device_.right() : device_.bottom();
  // Steps i in [0, steps) whose major coordinate lies in [lo, hi].
  int64_t first = majorSign > 0 ? lo - major0 : major0 - hi;
  int64_t last = majorSign > 0 ? hi - major0 : major0 - lo;
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, steps - 1);
  // i × minor / steps rounded half up; unsigned, as the product of two coordinate spans may
  // pass the signed range.
  auto minorAt = [&](int64_t i) {
    const uint64_t p = static_cast<uint64_t>(i) * static_cast<uint64_t>(minor);
    const uint64_t s = static_cast<uint64_t>(steps);
    const uint64_t q = p / s + (2 * (p % s) >= s ? 1 : 0);
    return minor0 + minorSign * static_cast<int64_t>(q);
  };
  auto fill = [&](int64_t a, int64_t b, int64_t m) {
    const int64_t p = major0 + majorSign * a, q = major0 + majorSign * b;
    if (alongX) {
      Fill(std::min(p, q), m, std::max(p, q), m);
    } else {
      Fill(m, std::min(p, q), m, std::max(p, q));
    }
  };
  int64_t runStart = first;
  int64_t runMinor = first <= last ? minorAt(first) : 0;
  for (int64_t i = first + 1; i <= last; ++i) {
    const int64_t m = minorAt(i);
    if (m == runMinor) continue;
    fill(runStart, i - 1, runMinor);
    runStart = i;
    runMinor = m;
  }
  if (first <= last) fill(runStart, last, runMinor);
}

void QtDrawSurface::FillBlack(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  Fill(left, top, int64_t{right} - 1, int64_t{bottom} - 1);
}

void QtDrawSurface::LineTo(int x1, int y1) {
  Line(current_, QPoint(x1, y1));
  current_ = QPoint(x1, y1);
}

void QtDrawSurface::Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  const QRectF box(std::min(left, right), std::min(top, bottom),
                   std::abs(static_cast<double>(right) - left),
                   std::abs(static_cast<double>(bottom) - top));
  if (box.width() <= 0 || box.height() <= 0) return;
  if (!box.intersects(QRectF(device_).adjusted(-1, -1, 1, 1))) return;
  const QPointF c = box.center();
  // Angles counter-clockwise from three o'clock, with y pointing up as Qt counts them.
  auto angleOf = [&](int x, int y) {
    const double a = qRadiansToDegrees(
        std::atan2(-(y - c.y()) / (box.height() / 2), (x - c.x()) / (box.width() / 2)));
    return a < 0 ? a + 360 : a;
  };
  // The pen of one unit may stand half a unit outside the box.
  Touch(static_cast<int64_t>(std::floor(box.left())) - 1,
        static_cast<int64_t>(std::floor(box.top())) - 1,
        static_cast<int64_t>(std::ceil(box.right())) + 1,
        static_cast<int64_t>(std::ceil(box.bottom())) + 1);
  const double start = angleOf(xs, ys);
  double span = angleOf(xe, ye) - start;
  if (span <= 0) span += 360;
  painter_.drawArc(box, qRound(start * 16), qRound(span * 16));
}

}  // namespace kelvora
