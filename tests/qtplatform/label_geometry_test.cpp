// Printed labels judged by their geometry: real fonts, the real print canvas, the dots that are
// sent. Frames keep clear of the text and enclose it, nothing is cut at the band's edges, the
// fixed fonts are as high as their names say, and the preview shows the same sizes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "document/material_table.h"
#include "layout/fit_check.h"
#include "layout/page_layout.h"
#include "layout/page_text.h"
#include "layout/preview_render.h"
#include "platform/gbk.h"
#include "print/job/graphic_page_data.h"
#include "print/job/raster_block.h"
#include "print/job/raster_dots.h"
#include "qtplatform/qt_draw_surface.h"
#include "qtplatform/qt_fonts.h"
#include "qtplatform/qt_raster_canvas.h"
#include "support/scripted_prompt.h"

namespace kelvora {
namespace {

constexpr double kDotsPerMm = 300 / 25.4;

// Ink of a picture as a set of points, with its bounding box.
struct Ink {
  int width = 0, height = 0;
  std::vector<uint8_t> on;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;

  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           on[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
  }
  void Set(int x, int y) {
    on[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 1;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  bool Empty() const { return right < 0; }
  int Height() const { return bottom - top + 1; }
  int Width() const { return right - left + 1; }
};

Ink FromDots(const RasterDots& dots) {
  Ink ink{dots.width, PRINT_HEAD_DOTS, std::vector<uint8_t>(dots.ink.size())};
  for (int y = 0; y < PRINT_HEAD_DOTS; ++y) {
    for (int x = 0; x < dots.width; ++x) {
      if (dots.Ink(x, y)) ink.Set(x, y);
    }
  }
  return ink;
}

Ink FromImage(const QImage& image, int width, int height) {
  Ink ink{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height))};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ink.Set(x, y);
    }
  }
  return ink;
}

// What `framed` has beyond `text`: the frame.
Ink Beyond(const Ink& framed, const Ink& text) {
  Ink frame{framed.width, framed.height, std::vector<uint8_t>(framed.on.size())};
  for (int y = 0; y < framed.height; ++y) {
    for (int x = 0; x < framed.width; ++x) {
      if (framed.At(x, y) && !text.At(x, y)) frame.Set(x, y);
    }
  }
  return frame;
}

// `plain` moved `shift` to the right, on a picture as large as `like`.
Ink Shifted(const Ink& plain, int shift, const Ink& like) {
  Ink out{like.width, like.height, std::vector<uint8_t>(like.on.size())};
  for (int y = 0; y < std::min(plain.height, out.height); ++y) {
    for (int x = 0; x < plain.width; ++x) {
      if (plain.At(x, y) && x + shift >= 0 && x + shift < out.width) out.Set(x + shift, y);
    }
  }
  return out;
}

// A frame dot on or beside (8 neighbours) a text dot.
bool Touches(const Ink& frame, const Ink& text, int& tx, int& ty) {
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (!frame.At(x, y)) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (text.At(x + dx, y + dy)) {
            tx = x;
            ty = y;
            return true;
          }
        }
      }
    }
  }
  return false;
}

struct Page {
  std::string content, font, direction, frame, length, rows;
};

LabelPage MakePage(const Page& p) {
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] = Utf8ToGbk(p.content);
  page[PageColumn::Font] = Utf8ToGbk(p.font);
  page[PageColumn::Direction] = Utf8ToGbk(p.direction);
  page[PageColumn::Frame] = Utf8ToGbk(p.frame);
  page[PageColumn::Length] = Utf8ToGbk(p.length);
  page[PageColumn::Rows] = p.rows;
  return page;
}

PrintSettings Tube65() {
  PrintSettings s;
  s.printMode = PrintMode::Graphic;
  s.material = 0;
  s.diameter = 5;
  s.diameterTenths = DiameterTenths(0, 5);
  return s;
}

// One printed label: its dots as sent, and the dot rows that are sent.
struct Printed {
  Ink ink;
  int firstRow = 0, lastRow = 0;
  RenderedLabel label;
};

Printed Print(const LabelPage& page, const PrintSettings& settings = Tube65()) {
  auto canvas = QtRasterCanvas::Create(PRINT_CANVAS_WIDTH, PrintCanvasHeight({96, 96}));
  CollectingSink sink;
  testing::ScriptedPrompt prompt;
  GraphicLabelRenderer renderer(*canvas, sink, prompt, {96, 96});
  const PrintFormat format = MakePrintFormat(page, settings);
  renderer.SetFormat(format);
  std::string row1 = page[PageColumn::Content], row2;
  SplitPageRows(row1, row2, format.rows, 0, false, {PrintMode::Graphic, false}, nullptr);
  EXPECT_EQ(renderer.RenderGraphicLabel(row1, row2), Sent::Written);
  Printed out;
  out.label = renderer.Last();
  out.ink = FromDots(UnpackRasterGroups(out.label.columnGroups));
  SentImageRows(out.label.rows, out.label.top, out.firstRow, out.lastRow);
  out.firstRow += out.label.top;
  out.lastRow += out.label.top;
  return out;
}

bool Fits(const LabelPage& page) {
  QtFontMetrics fonts;
  CharMetricsSource metrics(&fonts, 96, 96);
  return CheckPageFits(page, PageColumn::Content, page[PageColumn::Content], PrintMode::Graphic,
                       metrics);
}

// Every direction, frame, one or two rows, a fixed and a measured font; automatic length on a
// 6.5 mm tube. Drawn with and without its frame: the frame is what the framed label has more.
TEST(LabelGeometry, FramesClearAndEncloseTheText) {
  struct Rows {
    const char* direction;
    const char* one;
    const char* two;
  };
  const Rows texts[] = {
      {"水平/水平", "Ag线jpqy12", "Agjpqy\\nJg缆py1"},
      {"垂直/垂直", "Ag线1", "Agj\\nJpy"},
      {"垂直/水平", "Ag", "Ag\\nJp"},
  };
  // A screen font that two rows of fit on the tube (the fit check allows 7 mm across).
  const char* fonts[] = {"0,Arial,8,b,3mm全", "0,Arial,7,b,n,n,n"};
  const char* frames[] = {"方框", "圆框", "尖框", "左尖框", "右尖框"};
  for (const Rows& t : texts) {
    for (const char* font : fonts) {
      for (int rows = 1; rows <= 2; ++rows) {
        Page p{rows == 1 ? t.one : t.two, font, t.direction, "无", "自动", rows == 1 ? "1" : "2"};
        const std::string name =
            std::string(t.direction) + " " + font + " rows " + std::to_string(rows);
        ASSERT_TRUE(Fits(MakePage(p))) << name;
        const Printed plain = Print(MakePage(p));
        ASSERT_FALSE(plain.ink.Empty()) << name;
        // Nothing of the text on the first or last row sent (nor beyond them).
        EXPECT_GT(plain.ink.top, plain.firstRow) << name;
        EXPECT_LT(plain.ink.bottom, plain.lastRow) << name;
        for (const char* frame : frames) {
          p.frame = frame;
          const std::string what = name + " " + frame;
          const Printed framed = Print(MakePage(p));
          // The text starts after the frame's left end: compare it where it lies in each.
          const Ink text = Shifted(
              plain.ink, framed.label.placement.left - plain.label.placement.left, framed.ink);
          ASSERT_EQ(text.Width(), plain.ink.Width()) << what;  // the whole text is sent
          const Ink f = Beyond(framed.ink, text);
          ASSERT_FALSE(f.Empty()) << what;
          int tx = 0, ty = 0;
          EXPECT_FALSE(Touches(f, text, tx, ty)) << what << ": frame dot at " << tx << "," << ty;
          EXPECT_LT(f.left, text.left) << what;
          EXPECT_GT(f.right, text.right) << what;
          EXPECT_LT(f.top, text.top) << what;
          EXPECT_GT(f.bottom, text.bottom) << what;
          // The frame is sent whole, and the label ends just after it.
          EXPECT_GE(f.top, framed.firstRow) << what;
          EXPECT_LE(f.bottom, framed.lastRow) << what;
          EXPECT_LE(f.left, 1) << what;
          EXPECT_LT(f.right, framed.ink.width) << what;
          if (framed.ink.width > 88) {
            EXPECT_LE(framed.ink.width - f.right, 1 + 3 + 8) << what;
          }
        }
      }
    }
  }
}

// Pages as long as the fit check lets them be: the frame still stays on the page.
TEST(LabelGeometry, FramesOfFullFixedLengthPagesStayOnThePage) {
  struct Case {
    const char* content;
    const char* length;
  };
  const Case cases[] = {
      {"Agjpqy", "居中,25"},   // 25 - 3 - 4 mm: six 3 mm characters
      {"Agjpq", "左齐,25,2"},  // and the margin: five
      {"AgjpqyAgjpqy", "居中,43"},
  };
  const char* frames[] = {"方框", "圆框", "尖框", "左尖框", "右尖框"};
  for (const Case& c : cases) {
    Page p{c.content, "0,Arial,8,b,3mm全", "水平/水平", "无", c.length, "1"};
    ASSERT_TRUE(Fits(MakePage(p))) << c.length;
    const Printed plain = Print(MakePage(p));
    for (const char* frame : frames) {
      p.frame = frame;
      const Printed framed = Print(MakePage(p));
      const std::string what = std::string(c.length) + " " + frame;
      EXPECT_EQ(framed.label.length, plain.label.length) << what;
      const Ink f = Beyond(framed.ink, plain.ink);
      int tx = 0, ty = 0;
      EXPECT_FALSE(Touches(f, plain.ink, tx, ty)) << what << ": " << tx << "," << ty;
      EXPECT_LT(f.left, plain.ink.left) << what;
      EXPECT_GT(f.right, plain.ink.right) << what;
      EXPECT_GE(f.left, 0) << what;
      EXPECT_LT(f.right, framed.ink.width) << what;
    }
  }
}

// The six fixed fonts: their capitals are at least about 0.55 of the named height, sit in the
// middle of the tube, and no descender is cut.
TEST(LabelGeometry, FixedFontsPrintAtTheirNamedHeight) {
  struct Case {
    const char* font;
    double mm;
  };
  const Case cases[] = {
      {"0,Impact,3,n,2mm半", 2}, {"0,Arial,5,b,2mm全", 2},  {"0,Impact,4,n,3mm半", 3},
      {"0,Arial,8,b,3mm全", 3},  {"0,Impact,8,n,6mm半", 6}, {"0,Arial,16,b,6mm全", 6},
  };
  for (const Case& c : cases) {
    const Printed caps = Print(MakePage({"HE", c.font, "水平/水平", "无", "自动", "1"}));
    ASSERT_FALSE(caps.ink.Empty()) << c.font;
    EXPECT_GE(caps.ink.Height(), 0.54 * c.mm * kDotsPerMm) << c.font;
    // The tube's middle: image row (M - 1) / 2 on dot T + that.
    const double middle = caps.label.top + (caps.label.rows - 1) / 2.0;
    EXPECT_NEAR((caps.ink.top + caps.ink.bottom) / 2.0, middle, 0.3 * kDotsPerMm) << c.font;
    // Narrow glyphs stay in their narrow cells: nothing of one letter reaches the next cell.
    EXPECT_LE(caps.ink.right - caps.ink.left + 1, caps.label.metrics.w1 + caps.label.metrics.w1 - 1)
        << c.font;

    const Printed low = Print(MakePage({"Hgjpqy", c.font, "水平/水平", "无", "自动", "1"}));
    EXPECT_GT(low.ink.top, low.firstRow) << c.font;
    EXPECT_LT(low.ink.bottom, low.lastRow) << c.font;
    // Descenders reach below the capitals' baseline.
    EXPECT_GT(low.ink.bottom, caps.ink.bottom + 0.1 * c.mm * kDotsPerMm) << c.font;
  }
  // Two rows of 3 mm: the lower row's descenders are sent too.
  const Printed two =
      Print(MakePage({"HHH\\ngjpqy", "0,Arial,8,b,3mm全", "水平/水平", "无", "自动", "2"}));
  EXPECT_GT(two.ink.top, two.firstRow);
  EXPECT_LT(two.ink.bottom, two.lastRow);
}

// How far a frame lies beyond its text on each side, in millimetres.
struct Reach {
  double left, top, right, bottom, textHeight;
};
Reach ReachOf(const Ink& plain, int plainX0, const Ink& framed, int framedX0, double mmPerUnit) {
  const Ink text = Shifted(plain, framedX0 - plainX0, framed);
  const Ink frame = Beyond(framed, text);
  if (frame.Empty()) return {0, 0, 0, 0, text.Height() * mmPerUnit};
  return {(text.left - frame.left) * mmPerUnit, (text.top - frame.top) * mmPerUnit,
          (frame.right - text.right) * mmPerUnit, (frame.bottom - text.bottom) * mmPerUnit,
          text.Height() * mmPerUnit};
}

struct Shown {
  Ink ink;
  PreviewRender render;
};
Shown Preview(const LabelPage& page) {
  QImage canvas(PreviewPx(1600, 96), PreviewPx(130, 96), QImage::Format_RGB32);
  canvas.fill(Qt::white);
  Shown out;
  {
    QPainter painter(&canvas);
    QtDrawSurface surface(painter);
    out.render = RenderPreviewPage(surface, MakePageLayout(page, PrintMode::Graphic), 1500, 65, 96,
                                   96, PrintMode::Graphic);
  }
  out.ink = FromImage(canvas, canvas.width(), out.render.contentHeight);
  return out;
}

// The preview draws the same page at 96 pixels per inch: the text and the frame round it have
// the sizes of the printed label on the material, within a screen pixel.
TEST(LabelGeometry, PreviewAndPrintAgreeAtRealSize) {
  const char* frames[] = {"方框", "圆框", "尖框", "左尖框", "右尖框"};
  const char* fonts[] = {"0,Arial,8,b,3mm全", "0,Impact,8,n,6mm半", "0,Arial,10,n,n,n,n"};
  const double pxMm = 25.4 / 96, dotMm = 25.4 / 300;
  const double slack = 1.5 * pxMm;
  for (const char* font : fonts) {
    Page p{"Agjpqy12", font, "水平/水平", "无", "自动", "1"};
    const Printed plainPrint = Print(MakePage(p));
    const Shown plainShown = Preview(MakePage(p));
    for (const char* frame : frames) {
      p.frame = frame;
      const std::string what = std::string(font) + " " + frame;
      const Printed printed = Print(MakePage(p));
      const Shown shown = Preview(MakePage(p));
      const Reach a = ReachOf(plainPrint.ink, plainPrint.label.placement.left, printed.ink,
                              printed.label.placement.left, dotMm);
      const Reach b =
          ReachOf(plainShown.ink, plainShown.render.x0, shown.ink, shown.render.x0, pxMm);
      EXPECT_NEAR(a.left, b.left, slack) << what;
      EXPECT_NEAR(a.top, b.top, slack) << what;
      EXPECT_NEAR(a.right, b.right, slack) << what;
      EXPECT_NEAR(a.bottom, b.bottom, slack) << what;
      EXPECT_NEAR(a.textHeight, b.textHeight, slack) << what;
      // The automatic length: where the drawing ends, and whole column groups on the printer.
      EXPECT_NEAR(shown.render.contentWidth * pxMm, printed.label.length * dotMm, slack + 8 * dotMm)
          << what;
    }
  }
}

}  // namespace
}  // namespace kelvora
