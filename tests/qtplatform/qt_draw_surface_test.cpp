/*
 * Tests the Qt drawing layer: MakeQFont and QtFontMetrics pick and measure fonts, and
 * QtDrawSurface draws lines, label frames and text through a QPainter. Most checks paint onto a
 * white RGB32 image and read the dark pixels back through Ink and InkBox. One test instead paints
 * onto a counting paint device, to see how many shapes and text items Qt receives and how far they
 * reach. The font tests cover the faces substituted for Arial and Impact, measurement unchanged by
 * a quarter turn, huge sizes, and fixed fonts filling their cell. The drawing tests pin line end
 * points, frame boxes by shape, and where text lands in each direction.
 */
#include "qtplatform/qt_draw_surface.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>

#include "document/font_descriptor.h"
#include "document/label_format.h"
#include "document/label_page.h"
#include "document/print_settings.h"
#include "document/vocabulary.h"
#include "layout/char_metrics.h"
#include "layout/fit_check.h"
#include "layout/label_drawing.h"
#include "layout/label_frame.h"
#include "platform/gbk.h"
#include "qtplatform/qt_fonts.h"

namespace kelvora {
namespace {

// A pixel counts as ink when it lies inside the image and its grey level is below 128, so
// antialiased edges lighter than mid-grey are ignored.
bool Ink(const QImage& img, int x, int y) {
  return img.rect().contains(x, y) && qGray(img.pixel(x, y)) < 128;
}

// Bounding box of all ink.
QRect InkBox(const QImage& img) {
  // Starts as a null rectangle, and each inked pixel's 1x1 rectangle is united in until it is the
  // tightest box; with no ink at all it stays null, which isEmpty reports.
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
    // Either family name is accepted because the substitute depends on the fonts installed;
    // symbol, dingbat or math faces are rejected as wrong substitutes.
    EXPECT_TRUE(family.contains("Sans") || family.contains("Arimo")) << family.toStdString();
    EXPECT_FALSE(family.contains("Symbol") || family.contains("Dingbat") || family.contains("Math"))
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
  // An escapement of 900 is the quarter turn used in TextByDirection; the width is expected to be
  // measured along the text, so it does not change.
  r.escapement = 900;
  EXPECT_EQ(fonts.Measure(r, "A").width, a.width);
}

TEST(QtFonts, HugeSizesMeasureLargeNeverNegative) {
  // From about 18 000 pixels on Qt's own metrics turn negative; a font is never that large.
  QtFontMetrics fonts;
  FontRequest r;
  r.faceName = "Arial";
  r.pixelHeight = 20800;  // 15 600 pt on a 96 dpi screen
  const TextExtent e = fonts.Measure(r, "W");
  EXPECT_GT(e.height, 1000);
  EXPECT_GT(e.width, 1000);
  // A page of that size measures far beyond the head and fits in no direction.
  CharMetricsSource source(&fonts, 96, 96);
  const std::string text = "0,Arial,15600,n,n,n,n";
  LabelFormat format;
  ReadFormatColumn(format, PageColumn::Font, text);
  const CharMetrics m = GetCharMetrics(format.font, TextDirection::Vertical, source);
  EXPECT_GT(m.height, 70);
  for (const char* dir : {"水平/水平", "垂直/垂直", "垂直/水平"}) {
    LabelPage page = LabelPage::NewPage();
    page[PageColumn::Content] = "W";
    page[PageColumn::Font] = text;
    page[PageColumn::Direction] = Utf8ToGbk(dir);
    EXPECT_FALSE(CheckPageFits(page, PageColumn::Content, "W", PrintMode::Graphic, source)) << dir;
  }
}

// For each face and cell height, a fill-cell request with a cell half as wide as it is high must
// give ascent plus descent within 2 pixels under the cell, every printable ASCII advance within
// half the cell (cell 34 allows 17), and a Measure height equal to Qt's own.
TEST(QtFonts, FixedFontsFillTheirCell) {
  QtFontMetrics fonts;
  for (const char* face : {"Arial", "Impact"}) {
    for (int cell : {21, 34, 68}) {
      FontRequest r;
      r.faceName = face;
      r.pixelHeight = cell;
      r.fillCell = true;
      r.cellWidth = cell / 2;
      const QFont f = MakeQFont(r);
      const QFontMetrics fm(f);
      EXPECT_LE(fm.ascent() + fm.descent(), cell) << face << cell;
      EXPECT_GE(fm.ascent() + fm.descent(), cell - 2) << face << cell;
      // 0x21 through 0x7E: the printable ASCII characters, space excluded.
      for (char16_t c = 0x21; c < 0x7F; ++c) {
        EXPECT_LE(fm.horizontalAdvance(QChar(c)), cell / 2) << face << cell << char(c);
      }
      EXPECT_EQ(fonts.Measure(r, "H").height, fm.height());
    }
  }
}

// A paint device that counts what a painter asks of it and where.
class CountingEngine : public QPaintEngine {
 public:
  // Claiming every feature keeps QPainter from emulating primitives, so each drawing call arrives
  // here as it was made.
  CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { Add(r); }
  void drawRects(const QRectF* r, int n) override {
    for (int i = 0; i < n; ++i) Add(r[i]);
  }
  void drawRects(const QRect* r, int n) override {
    for (int i = 0; i < n; ++i) Add(QRectF(r[i]));
  }
  void drawPath(const QPainterPath& path) override { Add(path.boundingRect()); }
  void drawPolygon(const QPointF* p, int n, PolygonDrawMode) override {
    Add(QPolygonF(QList<QPointF>(p, p + n)).boundingRect());
  }
  // Text items are only counted; they never enter reach, which therefore covers shapes alone.
  void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
  Type type() const override { return QPaintEngine::User; }

  int shapes = 0;
  int texts = 0;
  QRectF reach;

 private:
  void Add(const QRectF& r) {
    ++shapes;
    // The first shape starts the box and each later one widens it.
    reach = reach.isNull() ? r : reach.united(r);
  }
};

class CountingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  // Reports a device 1889 by 153 pixels and 160 by 13 mm, close to 300 dots per inch (1889 / 160 x
  // 25.4 is about 300); any other metric answers 96.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return 1889;
      case PdmHeight:
        return 153;
      case PdmWidthMM:
        return 160;
      case PdmHeightMM:
        return 13;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 1 << 24;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 96;
    }
  }
  // Mutable because paintEngine is const yet must hand out a non-const engine.
  mutable CountingEngine engine;
};

TEST(QtDrawSurface, DrawsLinesWholeAndOnlyOnTheDevice) {
  CountingDevice device;
  {
    QPainter p(&device);
    QtDrawSurface s(p);
    // A square frame round a text a million units long: four lines, each one fill, held to the
    // device; a pointed end's slopes one fill per run of pixels.
    DrawLabelFrame(s, FrameShape::Square, 10, 10, 1000000, 60, FrameMetrics{}, FrameBounds{});
    // The four sides of the square frame, whatever the text length, come to at most four shapes.
    EXPECT_LE(device.engine.shapes, 4);
    s.SelectFramePen();
    s.MoveTo(-5000000, 20);
    s.LineTo(5000000, 30);  // a shallow slope across everything: a handful of runs
    s.RestorePen();
    // The shallow line from x -5 000 000 to 5 000 000, rising only 10 units, may add at most 12
    // more fills.
    EXPECT_LE(device.engine.shapes, 4 + 12);
    // Text beyond the device is not handed to Qt.
    FontRequest r;
    r.faceName = "Arial";
    r.pixelHeight = 30;
    s.SelectFont(r);
    // These thousand texts all start right of the 1889-pixel width, the next lies left of it and
    // the one after sits below the 153-pixel height; only the text at (100, 50) should reach the
    // engine.
    for (int i = 0; i < 1000; ++i) s.DrawText(3000 + 20 * i, 50, "W");
    s.DrawText(-200, 50, "W");
    s.DrawText(100, 400, "W");
    s.DrawText(100, 50, "W");
    EXPECT_EQ(device.engine.texts, 1);
  }
  // Once the painter has ended, every shape's box must lie within the device's 1889 by 153 pixels.
  EXPECT_GE(device.engine.reach.left(), 0);
  EXPECT_GE(device.engine.reach.top(), 0);
  EXPECT_LE(device.engine.reach.right(), 1889);
  EXPECT_LE(device.engine.reach.bottom(), 153);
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
  // The line from (2, 5) to (10, 5) inks x 2 through 9 and leaves (10, 5) blank; the one from (3,
  // 8) to (3, 15) stops at y 14, giving the box (2, 5)-(9, 14).
  EXPECT_TRUE(Ink(img, 2, 5));
  EXPECT_TRUE(Ink(img, 9, 5));
  EXPECT_FALSE(Ink(img, 10, 5));
  EXPECT_TRUE(Ink(img, 3, 14));
  EXPECT_FALSE(Ink(img, 3, 15));
  EXPECT_EQ(InkBox(img), QRect(QPoint(2, 5), QPoint(9, 14)));
}

TEST(QtDrawSurface, FramesLandWhereTheNumbersSay) {
  struct Case {
    FrameShape frame;
    QRect box;  // ink bounding box for text box (20, 10)-(100, 40)
  };
  // T 7, B 42, h 17; square ends at 15 and 104; round and pointed ends reach 8 beyond straight
  // lines that stop 2 beyond the text.
  const Case cases[] = {
      {FrameShape::Square, QRect(QPoint(15, 7), QPoint(104, 42))},
      {FrameShape::Pointed, QRect(QPoint(10, 7), QPoint(110, 42))},
      {FrameShape::LeftPointed, QRect(QPoint(10, 7), QPoint(104, 42))},
      {FrameShape::RightPointed, QRect(QPoint(15, 7), QPoint(110, 42))},
  };
  // Frame bounds covering the whole 200 by 100 image, as inclusive corners.
  const FrameBounds sheet{0, 0, 199, 99};
  for (const auto& c : cases) {
    QImage img = White();
    {
      QPainter p(&img);
      QtDrawSurface s(p);
      // Text box from (20, 10) to (100, 40), with default frame metrics and clipped to the sheet.
      DrawLabelFrame(s, c.frame, 20, 10, 100, 40, FrameMetrics{}, sheet);
    }
    EXPECT_EQ(InkBox(img), c.box) << "frame " << static_cast<int>(c.frame);
    EXPECT_FALSE(Ink(img, 60, 25))
        << "frame " << static_cast<int>(c.frame);  // the inside stays white
  }
  // The round frame: straight lines from 18 to 102, half ellipses out to about 10 and 110.
  QImage img = White();
  {
    QPainter p(&img);
    QtDrawSurface s(p);
    DrawLabelFrame(s, FrameShape::Round, 20, 10, 100, 40, FrameMetrics{}, sheet);
  }
  const QRect box = InkBox(img);
  EXPECT_NEAR(box.left(), 10, 1);
  EXPECT_NEAR(box.right(), 110, 1);
  EXPECT_EQ(box.top(), 7);
  EXPECT_NEAR(box.bottom(), 42, 1);
  EXPECT_TRUE(Ink(img, 60, 7));
  EXPECT_TRUE(Ink(img, 60, 42));
  // The far-left column just below the top line stays white on the round frame, where a square end
  // would be inked.
  EXPECT_FALSE(Ink(img, 10, 8));  // rounded corner, not square
}

TEST(QtDrawSurface, TextByDirection) {
  FontRequest r;
  r.faceName = "Arial";
  r.pixelHeight = 30;
  // Drawn once upright and once turned a quarter, each time on a fresh image.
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
      // Upright "HH" is wider than it is tall.
      EXPECT_GT(box.width(), box.height());
    } else {
      // A quarter turn anticlockwise: x..x+H across, y-w..y along, reading upwards.
      EXPECT_GE(box.left(), 50);
      EXPECT_LE(box.right(), 50 + h);
      EXPECT_GE(box.top(), 100 - w);
      EXPECT_LE(box.bottom(), 100);
      // Turned, the same text is taller than it is wide.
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
    // Slots are built from the measured "A"; placing "A " and " B" in one column puts each letter
    // alone in its own slot, so comparing box centres shows which slot lies higher.
    PlacementMetrics m{e.width, e.width * 2, e.height, 0};
    PlaceLabelText(s, img == &a ? "A " : " B", "", 1, TextDirection::VerticalHorizontal, m, 200, 10,
                   PrintMode::Text);
  }
  EXPECT_LT(InkBox(b).center().y(), InkBox(a).center().y());
}

}  // namespace
}  // namespace kelvora
