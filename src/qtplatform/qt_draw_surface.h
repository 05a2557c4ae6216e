// Label drawing on a QPainter with the conventions of the drawing code: top-left text reference
// points, quarter-turned text, lines that leave their end point unpainted, arcs from a box and
// two points. Ink is black; the caller owns the painter and its device. Nothing is drawn outside
// the device: text and lines beyond it are skipped, not handed to Qt.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>
#include <unordered_map>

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
  void FillBlack(int left, int top, int right, int bottom) override;

  // Every pixel drawn so far lies in this rectangle of the device (empty when nothing was): a
  // canvas cleared for the next label need not touch anything else.
  QRect Touched() const { return touched_; }

 private:
  void Touch(int64_t left, int64_t top, int64_t right, int64_t bottom);

  // The pixels from (left, top) to (right, bottom), inclusive, as far as they lie on the device.
  void Fill(int64_t left, int64_t top, int64_t right, int64_t bottom);
  void Line(QPoint from, QPoint to);

  QPainter& painter_;
  QRect device_;
  QFont font_;
  std::optional<QFontMetrics> metrics_;
  std::unordered_map<uint32_t, int> widths_;  // advances of one- and two-byte characters
  bool turned_ = false;
  QPoint current_;
  QPen savedPen_;
  QRect touched_;
};

}  // namespace kelvora
