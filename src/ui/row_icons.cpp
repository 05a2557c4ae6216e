/*
 * Draws the page list's row icons and the code mark, each only once. RowIcons builds all 36 icons
 * by splitting each index into rows, direction and frame, the inverse of how RowIconIndex composes
 * a format's index, so an icon is looked up by RowIconIndex. CodeMarkIcon paints a fixed 12 × 12
 * character grid into a pixmap.
 */
#include "ui/row_icons.h"
#include "document/page_attributes.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "document/label_page.h"
#include "document/vocabulary.h"

namespace kelvora {
namespace {

// direction indexes a three-colour table, so its code must be 0, 1 or 2.
QPixmap DrawIcon(int rows, TextDirection direction, FrameShape frame) {
  QPixmap pm(16, 16);
  const QColor backgrounds[] = {QColor(192, 192, 192), QColor(0, 192, 0), QColor(0, 192, 192)};
  pm.fill(backgrounds[static_cast<int>(direction)]);
  QPainter p(&pm);
  // Only the rounded outline is drawn smoothed; the straight outlines are drawn without
  // antialiasing.
  p.setRenderHint(QPainter::Antialiasing, frame == FrameShape::Round);
  p.setPen(QPen(Qt::blue, 1));
  const QRect r(1, 2, 13, 11);
  switch (frame) {
    case FrameShape::Square:
      p.drawRect(r);
      break;
    case FrameShape::Round:
      p.drawRoundedRect(QRectF(r), 5, 5);
      break;
    case FrameShape::Pointed:
      p.drawPolygon(QPolygon({{4, 2}, {11, 2}, {14, 7}, {11, 13}, {4, 13}, {1, 7}}));
      break;
    case FrameShape::LeftPointed:
      p.drawPolygon(QPolygon({{4, 2}, {14, 2}, {14, 13}, {4, 13}, {1, 7}}));
      break;
    case FrameShape::RightPointed:
      p.drawPolygon(QPolygon({{1, 2}, {11, 2}, {14, 7}, {11, 13}, {1, 13}}));
      break;
    case FrameShape::None:
      break;
  }
  QFont f;
  f.setPixelSize(10);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::red);
  // Moving the origin to the middle first makes the rotation turn about the centre, so the 12 × 12
  // text box centred on the origin stays centred when the digit is turned.
  p.translate(8, 8);
  if (direction != TextDirection::Horizontal) p.rotate(-90);
  p.drawText(QRect(-6, -6, 12, 12), Qt::AlignCenter, QString::number(rows));
  return pm;
}

}  // namespace

// Example: frame 2, direction 1, two rows gives 2 + 6 + 18 = 26. Any value outside 0..35, such as
// rows 0 (negative) or rows 3 (36 or more), falls back to icon 0.
int RowIconIndex(const LabelFormat& format) {
  const int icon = static_cast<int>(format.frame) + 6 * static_cast<int>(format.direction) +
                   18 * (format.rows - 1);
  return icon >= 0 && icon < 36 ? icon : 0;
}

const QPixmap& CodeMarkIcon() {
  // A 10 × 10 DataMatrix's finder (solid left and bottom, dotted top and right) round a few
  // modules, one pixel each, in a white square.
  static const QPixmap mark = [] {
    // Every row must have exactly 12 characters: '#' becomes a black pixel, any other character a
    // white one.
    static const char* const kRows[12] = {"            ", " # # # # #  ", " #  ##  ##  ",
                                          " ## #  # #  ", " #  ## ###  ", " ### #   #  ",
                                          " # ##  ###  ", " #   ## #   ", " ## # ##  # ",
                                          " #  ##  #   ", " ########## ", "            "};
    QImage image(12, 12, QImage::Format_RGB32);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x)
        image.setPixel(x, y, kRows[y][x] == '#' ? 0xFF000000 : 0xFFFFFFFF);
    }
    return QPixmap::fromImage(image);
  }();
  return mark;
}

const std::vector<QPixmap>& RowIcons() {
  // Built on first call and kept for the rest of the run; QPixmap needs a running QGuiApplication
  // at that point.
  static const std::vector<QPixmap> icons = [] {
    std::vector<QPixmap> v;
    for (int i = 0; i < 36; ++i)
      v.push_back(DrawIcon(i / 18 + 1, DirectionOfCode((i % 18) / 6), FrameOfCode(i % 6)));
    return v;
  }();
  return icons;
}

}  // namespace kelvora
