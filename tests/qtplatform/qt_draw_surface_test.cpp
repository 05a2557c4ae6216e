#include "qtplatform/qt_draw_surface.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "document/label_page.h"
#include "document/vocabulary.h"
#include "layout/label_drawing.h"
#include "print/print_settings.h"
#include "qtplatform/qt_fonts.h"

namespace kelvora {
namespace {

bool Ink(const QImage& img, int x, int y) {
  return img.rect().contains(x, y) && qGray(img.pixel(x, y)) < 128;
}

// Bounding box of all ink.
QRect InkBox(const QImage& img) {
  QRect box;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (Ink(img, x, y)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

QImage White(int w = 200, int h = 100) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

TEST(QtFonts, ArialAndImpactResolveToRealSansFaces) {
  for (const char* face : {"Arial", "Impact"}) {
    FontRequest r;
    r.faceName = face;
    r.pixelHeight = 20;
    const QString family = QFontInfo(MakeQFont(r)).family();
    EXPECT_TRUE(family.contains("Sans") || family.contains("Arimo")) << family.toStdString();
    EXPECT_FALSE(family.contains("Symbol") || family.contains("Dingbat") ||
                 family.contains("Math"))
        << family.toStdString();
  }
}

TEST(QtFonts, MeasuresAndTurnedTextMeasuresAlike) {
  QtFontMetrics fonts;
  FontRequest r;
  r.faceName = "Arial";
  r.pixelHeight = 40;
  const TextExtent a = fonts.Measure(r, "A");
  const TextExtent wide = fonts.Measure(r, gbk::MEASURE_DOUBLE);
  EXPECT_GT(a.width, 10);
  EXPECT_GT(wide.width, a.width);  // a CJK character is wider than a Latin letter
  EXPECT_GE(a.height, 40);
  r.escapement = 900;
  EXPECT_EQ(fonts.Measure(r, "A").width, a.width);
}

TEST(QtDrawSurface, LinesLeaveTheirEndPointUnpainted) {
  QImage img = White(20, 20);
  {
    QPainter p(&img);
    QtDrawSurface s(p);
    s.SelectFramePen();
    s.MoveTo(2, 5);
    s.LineTo(10, 5);
    s.MoveTo(3, 8);
    s.LineTo(3, 15);
    s.RestorePen();
  }
  EXPECT_TRUE(Ink(img, 2, 5));
  EXPECT_TRUE(Ink(img, 9, 5));
  EXPECT_FALSE(Ink(img, 10, 5));
  EXPECT_TRUE(Ink(img, 3, 14));
  EXPECT_FALSE(Ink(img, 3, 15));
  EXPECT_EQ(InkBox(img), QRect(QPoint(2, 5), QPoint(9, 14)));
}

TEST(QtDrawSurface, FramesLandWhereTheNumbersSay) {
  struct Case {
    int frame;
    QRect box;  // ink bounding box for text box (20, 10)-(100, 40)
  };
  // T 7, B 42, h 17; square ends at 15 and 104; round and pointed ends reach 6 beyond the text.
  const Case cases[] = {
      {FRAME_SQUARE, QRect(QPoint(15, 7), QPoint(104, 42))},
      {FRAME_POINTED, QRect(QPoint(14, 7), QPoint(106, 42))},
      {FRAME_LEFT_POINTED, QRect(QPoint(14, 7), QPoint(104, 42))},
      {FRAME_RIGHT_POINTED, QRect(QPoint(15, 7), QPoint(106, 42))},
  };
  for (const auto& c : cases) {
    QImage img = White();
    {
      QPainter p(&img);
      QtDrawSurface s(p);
      DrawLabelFrame(s, c.frame, 20, 10, 100, 40);
    }
    EXPECT_EQ(InkBox(img), c.box) << "frame " << c.frame;
    EXPECT_FALSE(Ink(img, 60, 25)) << "frame " << c.frame;  // the inside stays white
  }
  // The round frame: straight lines from 31 to 89, half circles out to about 14 and 106.
  QImage img = White();
  {
    QPainter p(&img);
    QtDrawSurface s(p);
    DrawLabelFrame(s, FRAME_ROUND, 20, 10, 100, 40);
  }
  const QRect box = InkBox(img);
  EXPECT_NEAR(box.left(), 14, 1);
  EXPECT_NEAR(box.right(), 106, 1);
  EXPECT_EQ(box.top(), 7);
  EXPECT_NEAR(box.bottom(), 42, 1);
  EXPECT_TRUE(Ink(img, 60, 7));
  EXPECT_TRUE(Ink(img, 60, 42));
  EXPECT_FALSE(Ink(img, 14, 8));  // rounded corner, not square
}

TEST(QtDrawSurface, TextByDirection) {
  FontRequest r;
  r.faceName = "Arial";
  r.pixelHeight = 30;
  for (int turn : {0, 900}) {
    QImage img = White(200, 200);
    r.escapement = turn;
    int w = 0, h = 0;
    {
      QPainter p(&img);
      QtDrawSurface s(p);
      s.SelectFont(r);
      const TextExtent e = s.MeasureText("HH");
      w = e.width;
      h = e.height;
      s.DrawText(50, 100, "HH");
    }
    const QRect box = InkBox(img);
    ASSERT_FALSE(box.isEmpty());
    if (turn == 0) {
      // Across x = 50..50+w, down from the reference point.
      EXPECT_GE(box.left(), 50);
      EXPECT_LE(box.right(), 50 + w);
      EXPECT_GE(box.top(), 100);
      EXPECT_LE(box.bottom(), 100 + h);
      EXPECT_GT(box.width(), box.height());
    } else {
      // A quarter turn anticlockwise: x..x+H across, y-w..y along, reading upwards.
      EXPECT_GE(box.left(), 50);
      EXPECT_LE(box.right(), 50 + h);
      EXPECT_GE(box.top(), 100 - w);
      EXPECT_LE(box.bottom(), 100);
      EXPECT_GT(box.height(), box.width());
    }
  }
}

TEST(QtDrawSurface, PlacedUprightColumnReadsBottomToTop) {
  // Direction 2, "AB": B lies above A in one column.
  FontRequest r;
  r.faceName = "Arial";
  r.pixelHeight = 30;
  r.escapement = 900;
  QImage a = White(100, 200), b = White(100, 200);
  for (QImage* img : {&a, &b}) {
    QPainter p(img);
    QtDrawSurface s(p);
    s.SelectFont(r);
    const TextExtent e = s.MeasureText("A");
    PlacementMetrics m{e.width, e.width * 2, e.height, 0};
    PlaceLabelText(s, img == &a ? "A " : " B", "", 1, DIR_VERT_HORZ, m, 200, 10,
                   PRINTMODE_TEXT);
  }
  EXPECT_LT(InkBox(b).center().y(), InkBox(a).center().y());
}

}  // namespace
}  // namespace kelvora
