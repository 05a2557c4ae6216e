// Graphic-mode page data: the page's format, its lengths in dots, and the labels a page sends.
#include "print/job/graphic_page_data.h"

#include <gtest/gtest.h>

#include "document/material_table.h"
#include "fake_canvas.h"
#include "platform/gbk.h"
#include "print/job/raster_dots.h"
#include "print/stream/stream_decoder.h"
#include "support/scripted_job_dialog.h"

namespace kelvora {
namespace {

using testing::FakeCanvas;

LabelPage Page(const std::string& content) {
  LabelPage p = LabelPage::NewPage();
  p[PageColumn::Number] = "1";
  p[PageColumn::Content] = content;
  return p;
}

PrintSettings Material(int material, int diameter) {
  PrintSettings s;
  s.printMode = PrintMode::Graphic;
  s.material = material;
  s.diameter = diameter;
  s.diameterTenths = DiameterTenths(material, diameter);
  return s;
}

TEST(PrintFormat, ReadsTheColumnsAsThePreviewDoes) {
  LabelPage page = Page("A");
  page[PageColumn::Rows] = "2";
  page[PageColumn::Direction] = Utf8ToGbk("垂直/水平");
  page[PageColumn::Frame] = Utf8ToGbk("左尖框");
  page[PageColumn::Spacing] = Utf8ToGbk("宽");
  page[PageColumn::Length] = Utf8ToGbk("左齐,40,3");
  page[PageColumn::Repeat] = "25";
  page[PageColumn::Font] = Utf8ToGbk("0,Impact,8,n,6mm半");
  PrintFormat f = MakePrintFormat(page, Material(2, 1));
  EXPECT_EQ(f.rows, 2);
  EXPECT_EQ(f.direction, TextDirection::VerticalHorizontal);
  EXPECT_EQ(f.frame, FrameShape::LeftPointed);
  EXPECT_EQ(f.spacing, CharSpacing::Wide);
  EXPECT_EQ(f.align, LengthAlign::Left);
  EXPECT_EQ(f.length, 400);
  EXPECT_EQ(f.margin, 30);
  EXPECT_EQ(f.repeat, 25);
  EXPECT_EQ(f.fixedFont, 60);
  EXPECT_EQ(f.font.faceName, "Impact");
  EXPECT_EQ(f.material, 2);
  EXPECT_EQ(f.diameter, 1);
  EXPECT_EQ(f.diameterTenths, 90);

  page[PageColumn::Rows] = " 2";
  page[PageColumn::Direction] = Utf8ToGbk(" 垂直/垂直");
  page[PageColumn::Length] = Utf8ToGbk("自动");
  page[PageColumn::Repeat] = "101";
  f = MakePrintFormat(page, Material(0, 5));
  // Blanks around the rows and the direction are read past, as the preview reads them.
  EXPECT_EQ(f.rows, 2);
  EXPECT_EQ(f.direction, TextDirection::Vertical);
  EXPECT_EQ(f.align, LengthAlign::Auto);
  EXPECT_EQ(f.length, 1500);
  EXPECT_EQ(f.repeat, 1);
}

TEST(LabelDots, LengthsInDotsAsTheScreenResolutionGivesThem) {
  struct Case {
    const char* name;
    int material, diameter;
    const char* length;
    const char* spacing;
    const char* font;
    ScreenDpi dpi;
    int matH, pageLen, gap, w1, h;
  };
  const Case cases[] = {
      {"tube 6.5 mm, automatic",
       0,
       5,
       "自动",
       "窄",
       "0,Arial,8,b,3mm全",
       {96, 96},
       76,
       1771,
       0,
       34,
       34},
      {"label 12 mm, 30 mm centred",
       2,
       2,
       "居中,30",
       "中",
       "0,Impact,3,n,2mm半",
       {96, 96},
       141,
       354,
       3,
       9,
       21},
      {"strip 4 mm, wide spacing",
       3,
       0,
       "左齐,150,2",
       "宽",
       "0,Arial,16,b,6mm全",
       {96, 96},
       47,
       1771,
       9,
       68,
       68},
      {"120 dpi screen",
       0,
       5,
       "居中,30",
       "中",
       "0,Impact,8,n,6mm半",
       {120, 120},
       76,
       354,
       5,
       35,
       70},
      {"screen font", 0, 5, "自动", "窄", "0,Arial,8,b", {96, 96}, 76, 1771, 0, 0, 0},
  };
  for (const Case& c : cases) {
    LabelPage page = Page("A");
    page[PageColumn::Length] = Utf8ToGbk(c.length);
    page[PageColumn::Spacing] = Utf8ToGbk(c.spacing);
    page[PageColumn::Font] = Utf8ToGbk(c.font);
    const LabelDots d =
        ComputeLabelDots(MakePrintFormat(page, Material(c.material, c.diameter)), c.dpi);
    EXPECT_EQ(d.matH, c.matH) << c.name;
    EXPECT_EQ(d.pageLen, c.pageLen) << c.name;
    EXPECT_EQ(d.gap, c.gap) << c.name;
    EXPECT_EQ(d.fixedW1, c.w1) << c.name;
    EXPECT_EQ(d.fixedH, c.h) << c.name;
    EXPECT_EQ(d.fillWidth, 1889) << c.name;
    EXPECT_EQ(d.fillHeight, 153) << c.name;
  }
  EXPECT_EQ(PrintCanvasHeight({96, 96}), 153);
  EXPECT_EQ(PrintCanvasHeight({96, 120}), 191);
  EXPECT_EQ(PrintCanvasHeight({0, -5}), 153);  // no resolution: 96
}

TEST(LabelDots, StartOffsetAndLength) {
  PrintFormat f;
  LabelDots d = ComputeLabelDots(f, {96, 96});
  const PlacementMetrics m{30, 60, 34, 0};
  struct Case {
    LengthAlign align;
    int end, x0, length;
  };
  const Case cases[] = {
      // Automatic: the text starts after the frame's left end (FrameLeadIn) and the label ends
      // where the drawing ends, in whole column groups; at least 8 mm, at most 150 mm.
      {LengthAlign::Auto, 40, 0, 94},
      {LengthAlign::Auto, 300, 0, 304},
      {LengthAlign::Auto, 305, 0, 312},
      {LengthAlign::Auto, 2000, 0, 1771},
      // Left-aligned 30 mm after a 2 mm margin: ⌊⌊96 × 20 / 254⌋ × 3.125⌋.
      {LengthAlign::Left, 40, 21, 354},
      // Centred 30 mm: (354 - 2 × 30) / 2.
      {LengthAlign::Centre, 40, 147, 354},
  };
  for (const Case& c : cases) {
    f.align = c.align;
    f.length = c.align == LengthAlign::Auto ? 1500 : 300;
    d = ComputeLabelDots(f, {96, 96});
    EXPECT_EQ(LabelStartOffset(f, d, m, "AB", "", {96, 96}), c.x0)
        << static_cast<int>(c.align) << " " << c.end;
    EXPECT_EQ(LabelLengthDots(f, d, c.end), c.length) << static_cast<int>(c.align) << " " << c.end;
  }
  // A centred text longer than the page starts at 0.
  f.align = LengthAlign::Centre;
  f.length = 80;
  d = ComputeLabelDots(f, {96, 96});
  EXPECT_EQ(LabelStartOffset(f, d, m, std::string(20, 'A'), "", {96, 96}), 0);
}

TEST(LabelDots, FramesStayOnWhatIsSent) {
  struct Case {
    const char* name;
    int material, diameter;
    const char* length;
    FrameBounds want;
  };
  const Case cases[] = {
      // 76 rows on dots 5..80, the last row not sent; 150 mm in 221 groups.
      {"tube 6.5 mm, automatic", 0, 5, "自动", {0, 0, 1767, 74}},
      // 141 rows, 128 read, top on dot -20: rows 20..126 reach the head; 354 dots in 44 groups.
      {"label 12 mm, 30 mm centred", 2, 2, "居中,30", {0, 20, 351, 126}},
  };
  for (const Case& c : cases) {
    LabelPage page = Page("A");
    page[PageColumn::Length] = Utf8ToGbk(c.length);
    const PrintFormat f = MakePrintFormat(page, Material(c.material, c.diameter));
    const FrameBounds b = LabelFrameBounds(f, ComputeLabelDots(f, {96, 96}));
    EXPECT_EQ(b.left, c.want.left) << c.name;
    EXPECT_EQ(b.top, c.want.top) << c.name;
    EXPECT_EQ(b.right, c.want.right) << c.name;
    EXPECT_EQ(b.bottom, c.want.bottom) << c.name;
  }
}

// One label of `page` through the renderer with a fake canvas.
struct Rendered {
  std::vector<DecodedCommand> blocks;
  RenderedLabel label;
  FontRequest font;
};
Rendered RenderPage(const LabelPage& page, const PrintSettings& s) {
  FakeCanvas canvas(1889, 153);
  CollectingSink sink;
  testing::ScriptedPrompt prompt;
  GraphicLabelRenderer r(canvas, sink, prompt, {96, 96});
  r.SetFormat(MakePrintFormat(page, s));
  std::string row1 = page[PageColumn::Content], row2;
  EXPECT_EQ(r.RenderGraphicLabel(row1, row2), Sent::Written);
  return {DecodeStream(sink.Bytes()), r.Last(), canvas.font};
}

TEST(GraphicLabel, BlocksOfALabel) {
  // 30 mm centred on a 6.5 mm tube: P 354, C 44.
  LabelPage page = Page("AB");
  page[PageColumn::Length] = Utf8ToGbk("居中,30");
  page[PageColumn::Repeat] = "3";
  Rendered r = RenderPage(page, Material(0, 5));
  ASSERT_EQ(r.blocks.size(), 1u);
  EXPECT_EQ(r.blocks[0].payload, "050306400");
  EXPECT_EQ(r.blocks[0].LabelGroups(), 44);
  EXPECT_EQ(r.label.rows, 76);
  EXPECT_EQ(r.label.top, 5);
  EXPECT_EQ(r.label.stride, 46);
  EXPECT_EQ(r.label.metrics.w1, 34);  // 3mm全 from the table, not measured
  EXPECT_EQ(r.blocks[0].LabelGroupBytes(), r.label.columnGroups);
  // The page font at 300 dpi: 8 pt on a 96 dpi screen is 11 pixels, 34 dots.
  EXPECT_EQ(r.font.pixelHeight, 34);
  EXPECT_EQ(r.font.faceName, "Arial");
  EXPECT_TRUE(r.font.bold);

  // Repeat 25 on a 12 mm label: three blocks of 10, 10 and 5 with the same dots. Automatic
  // length with a square frame: 15 + two 34-dot cells + 12 to the frame + 1 + a blank of 3 =
  // 99 dots, raised to 13 whole groups.
  page[PageColumn::Repeat] = "25";
  page[PageColumn::Length] = Utf8ToGbk("自动");
  page[PageColumn::Frame] = Utf8ToGbk("方框");
  r = RenderPage(page, Material(2, 2));
  ASSERT_EQ(r.blocks.size(), 3u);
  EXPECT_EQ(r.blocks[0].payload, "221002432");
  EXPECT_EQ(r.blocks[1].payload, "221002432");
  EXPECT_EQ(r.blocks[2].payload, "220502432");
  EXPECT_EQ(r.blocks[2].raster, r.blocks[0].raster);
  EXPECT_EQ(r.label.top, -20);

  // Repeat 0: drawn, nothing sent.
  page[PageColumn::Repeat] = "0";
  EXPECT_TRUE(RenderPage(page, Material(0, 5)).blocks.empty());
}

TEST(GraphicLabel, TurnedFontAndMeasuredMetrics) {
  LabelPage page = Page("AB");
  page[PageColumn::Font] = Utf8ToGbk("134,宋体,12,b,i,n,n");
  page[PageColumn::Direction] = Utf8ToGbk("垂直/垂直");
  Rendered r = RenderPage(page, Material(0, 5));
  EXPECT_EQ(r.font.escapement, 900);
  EXPECT_EQ(r.font.pixelHeight, 300 * 16 / 96);
  EXPECT_TRUE(r.font.italic);
  // The fake canvas measures 6 per byte, 10 high.
  EXPECT_EQ(r.label.metrics.w1, 6);
  EXPECT_EQ(r.label.metrics.w2, 12);
  EXPECT_EQ(r.label.metrics.h, 10);
}

TEST(GraphicLabel, SizesFromAFileAreHeld) {
  // A point size and a diameter no label can show: the font asked for is held to 150 mm, the
  // picture to the head, and one block goes out.
  LabelPage page = Page("WWW");
  page[PageColumn::Font] = "0,Arial,100000000,b,n,n,n";
  page[PageColumn::Frame] = Utf8ToGbk("方框");
  PrintSettings settings = Material(0, 5);
  settings.diameterTenths = 2000000000;
  Rendered r = RenderPage(page, settings);
  EXPECT_EQ(r.font.pixelHeight, 1768);  // 566 pixels on the screen, 150 mm
  EXPECT_EQ(r.label.rows, PRINT_HEAD_DOTS);
  ASSERT_EQ(r.blocks.size(), 1u);
  page[PageColumn::Font] = "0,Arial,-2000000000,b,n,n,n";
  EXPECT_EQ(RenderPage(page, Material(0, 5)).font.pixelHeight, -1768);
}

TEST(GraphicPage, OneLabelPerSequenceValue) {
  LabelPage page = Page("N\\A00205");
  FakeCanvas canvas(1889, 153);
  CollectingSink sink;
  testing::ScriptedJobDialog dialog;
  GraphicLabelRenderer r(canvas, sink, dialog, {96, 96});
  JobFields fields;
  ASSERT_EQ(SendGraphicPage(page, Material(0, 5), r, dialog, fields), Sent::Written);
  EXPECT_EQ(canvas.labels, 4);
  EXPECT_EQ(DecodeStream(sink.Bytes()).size(), 4u);
  std::vector<int> shown;
  for (const JobFields& f : dialog.fields) shown.push_back(f.sequenceNumber);
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(fields.sequenceNumber, 4);
}

}  // namespace
}  // namespace kelvora
