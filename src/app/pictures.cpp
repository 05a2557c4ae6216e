/*
 * Draws every picture of the program with QPainter instead of loading image files. DrawSleeve
 * paints a rounded, labelled sleeve that is shared by the splash, the about picture and the
 * program icon. ToolbarPicture draws a small image for each command that has one and returns a
 * null pixmap for any other. Each public function makes its own pixmap, paints it and returns it,
 * so calls do not depend on one another.
 */
#include "app/pictures.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>

#include "ui/command_ids.h"

namespace kelvora {
namespace {

// A marked sleeve: the picture the program is about.
void DrawSleeve(QPainter& p, const QRectF& r, const QString& text) {
  // The gradient runs from the top edge down, light at the top and darker at the foot, which gives
  // the sleeve its rounded look.
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(250, 250, 240));
  g.setColorAt(0.5, QColor(225, 225, 210));
  g.setColorAt(1, QColor(190, 190, 175));
  p.setPen(QPen(QColor(120, 120, 110), 1));
  p.setBrush(g);
  // A radius of half the height makes both ends full semicircles: a 46-pixel-high sleeve has a
  // radius of 23.
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  QFont f("Liberation Sans");
  f.setBold(true);
  // The letters are 55% of the sleeve's height: 46 pixels gives 25 after truncation.
  f.setPixelSize(int(r.height() * 0.55));
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(r, Qt::AlignCenter, text);
}

void DrawPage(QPainter& p) {
  p.setBrush(Qt::white);
  // A sheet with its top-right corner cut off by the edge from (10, 1) to (13, 4).
  p.drawPolygon(QPolygon({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
}

// A bent arrow back to the left (undo), or, mirrored, on to the right (redo).
void DrawTurnArrow(QPainter& p, bool back) {
  // The mirror must be set before any drawing. Translating by 16 and then scaling by −1 maps x to
  // 16 − x, turning the undo arrow into the redo one.
  if (!back) {
    p.translate(16, 0);
    p.scale(-1, 1);
  }
  p.setPen(QPen(QColor(30, 90, 170), 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock, so 270 * 16
  // is three quarters of a turn.
  p.drawArc(QRectF(4, 3, 9, 9), 270 * 16, 270 * 16);  // from the bottom round to the left
  p.setPen(QPen(QColor(30, 90, 170), 1));
  p.setBrush(QColor(30, 90, 170));
  // The head sits under the arc's left end, near (4, 7.5), with its point downwards at (4.5, 11).
  p.drawPolygon(QPolygonF({{1, 6.5}, {7.5, 6.5}, {4.5, 11}}));
}

}  // namespace

QPixmap SplashPicture() {
  // A new pixmap's pixels are undefined; the gradient fill over the whole rectangle covers them
  // before anything else is drawn.
  QPixmap pm(390, 260);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, 260);
  bg.setColorAt(0, QColor(20, 60, 120));
  bg.setColorAt(1, QColor(10, 25, 60));
  p.fillRect(pm.rect(), bg);
  // The sleeve is centred: 40 + 310 + 40 = 390.
  DrawSleeve(p, QRectF(40, 120, 310, 46), "L1-01   L1-02");
  QFont title;
  title.setPixelSize(30);
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  // Full-width rectangles with centred alignment keep each text centred whatever length its
  // translation has.
  p.drawText(QRect(0, 30, 390, 50), Qt::AlignCenter,
             QCoreApplication::translate("Pictures", "标签打印程序"));
  QFont sub;
  sub.setPixelSize(16);
  p.setFont(sub);
  p.setPen(QColor(200, 215, 240));
  p.drawText(QRect(0, 76, 390, 24), Qt::AlignCenter, "Kelvora");
  p.drawText(QRect(0, 210, 390, 24), Qt::AlignCenter,
             QCoreApplication::translate("Pictures", "版本号: 1.0"));
  return pm;
}

QPixmap AboutPicture() {
  QPixmap pm(145, 145);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The two sleeves stack with a 10-pixel gap (40 to 70 and 80 to 110) and a 10-pixel margin on
  // each side of the 145-pixel width.
  DrawSleeve(p, QRectF(10, 40, 125, 30), "A01");
  DrawSleeve(p, QRectF(10, 80, 125, 30), "A02");
  return pm;
}

QPixmap ToolbarPicture(CommandId id) {
  QPixmap pm(16, 15);
  // A transparent ground means only the strokes show on the toolbar.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // This pen holds for every case unless a case replaces it; most cases change only the brush.
  p.setPen(QPen(QColor(30, 30, 30), 1));
  QFont f;
  f.setBold(true);
  switch (id) {
    case CommandId::FileNew:
      DrawPage(p);
      break;
    case CommandId::FileOpen:
      p.setBrush(QColor(240, 200, 80));
      p.drawPolygon(QPolygon({{1, 4}, {6, 4}, {7, 5}, {14, 5}, {14, 13}, {1, 13}}));
      break;
    case CommandId::FileSave:
      p.setBrush(QColor(60, 90, 160));
      p.drawRect(2, 1, 12, 13);
      p.setBrush(Qt::white);
      p.drawRect(4, 1, 8, 5);
      break;
    case CommandId::EditCut:
      p.drawLine(4, 1, 11, 10);
      p.drawLine(11, 1, 4, 10);
      p.drawEllipse(2, 10, 4, 4);
      p.drawEllipse(9, 10, 4, 4);
      break;
    case CommandId::EditCopy:
      p.setBrush(Qt::white);
      p.drawRect(1, 1, 8, 9);
      p.drawRect(6, 5, 8, 9);
      break;
    case CommandId::EditPaste:
      p.setBrush(QColor(200, 150, 80));
      p.drawRect(2, 2, 10, 12);
      p.setBrush(Qt::white);
      p.drawRect(7, 6, 7, 8);
      break;
    case CommandId::EditUndo:
    case CommandId::EditRedo:
      // Both commands share one drawing, and the flag only chooses the mirror.
      DrawTurnArrow(p, id == CommandId::EditUndo);
      break;
    case CommandId::PrintSetup:
      p.setBrush(QColor(190, 190, 190));
      p.drawRect(1, 6, 14, 6);
      p.drawEllipse(9, 1, 5, 5);
      break;
    case CommandId::Print:
      p.setBrush(QColor(190, 190, 190));
      p.drawRect(1, 6, 14, 6);
      p.setBrush(Qt::white);
      p.drawRect(4, 1, 8, 5);
      p.drawRect(4, 10, 8, 4);
      break;
    case CommandId::InsertPage:
      DrawPage(p);
      p.setPen(QPen(QColor(0, 150, 0), 2));
      p.drawLine(10, 6, 10, 14);
      p.drawLine(6, 10, 14, 10);
      break;
    case CommandId::FormatFont:
      f.setPixelSize(14);
      p.setFont(f);
      p.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, "A");
      break;
    case CommandId::FormatLength:
      p.drawLine(1, 7, 14, 7);
      p.drawLine(1, 4, 1, 10);
      p.drawLine(14, 4, 14, 10);
      break;
    case CommandId::FormatRepeat:
      f.setPixelSize(11);
      p.setFont(f);
      p.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, "x2");
      break;
    case CommandId::About:
      p.setBrush(QColor(60, 110, 200));
      p.drawEllipse(1, 0, 14, 14);
      p.setPen(Qt::white);
      p.drawText(QRect(1, 0, 14, 14), Qt::AlignCenter, "?");
      break;
    default:
      // A command without a picture gets a null pixmap, and the blank transparent one is dropped.
      return {};
  }
  return pm;
}

QIcon ProgramIcon() {
  // The sleeve sits vertically centred in the 64-pixel icon: 18 + 28 + 18 = 64.
  QPixmap pm(64, 64);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  DrawSleeve(p, QRectF(2, 18, 60, 28), "01");
  return QIcon(pm);
}

}  // namespace kelvora
