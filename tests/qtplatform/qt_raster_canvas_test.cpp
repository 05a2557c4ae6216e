// The print canvas on a QImage, and real labels drawn on it: the dots sent are the picture's.
#include "qtplatform/qt_raster_canvas.h"

#include <gtest/gtest.h>

#include "document/material_table.h"
#include "layout/page_text.h"
#include "platform/gbk.h"
#include "print/job/graphic_page_data.h"
#include "print/job/raster_block.h"
#include "print/job/raster_dots.h"
#include "print/stream/stream_decoder.h"
#include "support/scripted_prompt.h"

namespace kelvora {
namespace {

bool Bit(const std::vector<uint8_t>& bits, int stride, int x, int y) {
  return (bits[static_cast<size_t>(y * stride + x / 8)] & (0x80 >> (x % 8))) != 0;
}

TEST(QtRasterCanvas, ClearsDrawsAndReadsOneBitPerPixel) {
  auto canvas = QtRasterCanvas::Create(1889, 153);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->Width(), 1889);
  EXPECT_EQ(canvas->Height(), 153);
  for (int label = 0; label < 2; ++label) {
    DrawSurface& s = canvas->BeginLabel(1889, 153);
    s.SelectFramePen();
    // A line along row 2 from x 3 (its end point stays white), another label at row 4.
    s.MoveTo(3, 2 + 2 * label);
    s.LineTo(9, 2 + 2 * label);
    s.RestorePen();
    const int stride = OneBitStride(10);
    std::vector<uint8_t> bits(static_cast<size_t>(stride * 6), 0);
    ASSERT_TRUE(canvas->ReadOneBit(10, 6, stride, bits.data()));
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < stride * 8; ++x) {
        const bool ink = y == 2 + 2 * label && x >= 3 && x < 9;
        EXPECT_EQ(Bit(bits, stride, x, y), !ink) << label << ": " << x << "," << y;
      }
    }
  }
  // Beyond the canvas everything reads white.
  std::vector<uint8_t> wide(static_cast<size_t>(OneBitStride(2000) * 160), 0);
  canvas->BeginLabel(1889, 153);
  ASSERT_TRUE(canvas->ReadOneBit(2000, 160, OneBitStride(2000), wide.data()));
  for (uint8_t b : wide) ASSERT_EQ(b, 0xFF);
  EXPECT_EQ(QtRasterCanvas::Create(0, 153), nullptr);
}

struct LabelCase {
  const char* name;
  const char* content;
  const char* font;
  const char* direction;
  const char* frame;
  const char* length;
  const char* rows;
  int material;
  int diameter;
};

LabelPage PageOf(const LabelCase& c) {
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] = Utf8ToGbk(c.content);
  page[PageColumn::Font] = Utf8ToGbk(c.font);
  page[PageColumn::Direction] = Utf8ToGbk(c.direction);
  page[PageColumn::Frame] = Utf8ToGbk(c.frame);
  page[PageColumn::Length] = Utf8ToGbk(c.length);
  page[PageColumn::Rows] = c.rows;
  return page;
}

// Graphic mode on the case's material.
PrintSettings SettingsOf(const LabelCase& c) {
  PrintSettings s;
  s.printMode = PrintMode::Graphic;
  s.material = c.material;
  s.diameter = c.diameter;
  s.diameterTenths = DiameterTenths(c.material, c.diameter);
  return s;
}

// Every dot of the block is the picture's pixel T rows up, and nothing else is inked.
TEST(GraphicLabelOnQt, DotsAreThePicture) {
  const LabelCase cases[] = {
      {"centred 30 mm, fixed font, square", "AB12", "0,Arial,8,b,3mm全", "水平/水平", "方框",
       "居中,30", "1", 0, 5},
      {"automatic, two rows, round", "CABLE\\nW-01", "0,Impact,3,n,2mm半", "水平/水平", "圆框",
       "自动", "2", 2, 2},
      {"vertical, pointed, screen font", "XY9", "0,Arial,9,b", "垂直/垂直", "尖框", "左齐,40,3",
       "1", 1, 2},
      {"upright columns, Chinese", "线缆\\n标签", "134,SimSun,10,n", "垂直/水平", "左尖框", "自动",
       "2", 3, 0},
  };
  auto canvas = QtRasterCanvas::Create(PRINT_CANVAS_WIDTH, PrintCanvasHeight({96, 96}));
  ASSERT_NE(canvas, nullptr);
  for (const LabelCase& c : cases) {
    const LabelPage page = PageOf(c);
    const PrintSettings s = SettingsOf(c);

    CollectingSink sink;
    testing::ScriptedPrompt prompt;
    GraphicLabelRenderer renderer(*canvas, sink, prompt, {96, 96});
    const PrintFormat format = MakePrintFormat(page, s);
    renderer.SetFormat(format);
    std::string row1 = page[PageColumn::Content], row2;
    SplitPageRows(row1, row2, format.rows, 0, false, {PrintMode::Graphic, false}, nullptr);
    ASSERT_EQ(renderer.RenderGraphicLabel(row1, row2), Sent::Written) << c.name;
    const RenderedLabel& label = renderer.Last();

    const auto blocks = DecodeStream(sink.Bytes());
    ASSERT_EQ(blocks.size(), 1u) << c.name;
    EXPECT_EQ(blocks[0].LabelGroups(), label.groups) << c.name;
    const RasterDots dots = UnpackRasterGroups(blocks[0].LabelGroupBytes());
    const QImage& image = canvas->Image();
    int ink = 0;
    for (int x = 0; x < dots.width; ++x) {
      for (int j = 0; j < PRINT_HEAD_DOTS; ++j) {
        const int r = j - label.top;
        const bool want =
            r >= 0 && r <= label.rows - 2 && (image.pixel(x, r) & 0xFFFFFF) != 0xFFFFFF;
        ASSERT_EQ(dots.Ink(x, j), want) << c.name << ": column " << x << " dot " << j;
        ink += want;
      }
    }
    EXPECT_GT(ink, 100) << c.name;
    EXPECT_EQ(dots.width, label.groups * 8) << c.name;
    EXPECT_LE(label.placement.right, label.length) << c.name;
  }
}

// The canvas clears only what the labels before drew, and reads only what was drawn: a label
// drawn after long, framed, turned and italic ones is dot for dot the label drawn on a fresh
// canvas, and nothing of those is left on the picture.
TEST(GraphicLabelOnQt, LabelsAfterOthersAreTheLabelsAlone) {
  const LabelCase cases[] = {
      {"150 mm of W, round frame", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
       "0,Arial,20,b,i", "水平/水平", "圆框", "自动", "1", 0, 5},
      {"short", "A1", "0,Arial,8,b,3mm全", "水平/水平", "无", "自动", "1", 0, 5},
      {"turned, pointed, long", "VERTICAL-TEXT-0123456789", "0,Arial,12,b", "垂直/垂直", "尖框",
       "左齐,120,3", "1", 1, 2},
      {"two rows, square", "X\\nY", "0,Impact,3,n,2mm半", "水平/水平", "方框", "居中,20", "2", 2,
       2},
      {"short again", "A1", "0,Arial,8,b,3mm全", "水平/水平", "无", "自动", "1", 0, 5},
  };
  auto render = [](RasterCanvas& canvas, const LabelCase& c) {
    const LabelPage page = PageOf(c);
    const PrintSettings s = SettingsOf(c);
    CollectingSink sink;
    testing::ScriptedPrompt prompt;
    GraphicLabelRenderer renderer(canvas, sink, prompt, {96, 96});
    const PrintFormat format = MakePrintFormat(page, s);
    renderer.SetFormat(format);
    std::string row1 = page[PageColumn::Content], row2;
    SplitPageRows(row1, row2, format.rows, 0, false, {PrintMode::Graphic, false}, nullptr);
    EXPECT_EQ(renderer.RenderGraphicLabel(row1, row2), Sent::Written) << c.name;
    return renderer.Last().columnGroups;
  };
  auto shared = QtRasterCanvas::Create(PRINT_CANVAS_WIDTH, PrintCanvasHeight({96, 96}));
  ASSERT_NE(shared, nullptr);
  for (const LabelCase& c : cases) {
    auto fresh = QtRasterCanvas::Create(PRINT_CANVAS_WIDTH, PrintCanvasHeight({96, 96}));
    const std::string alone = render(*fresh, c);
    EXPECT_FALSE(alone.empty()) << c.name;
    EXPECT_EQ(render(*shared, c), alone) << c.name;
    // The whole picture is the fresh one's: nothing of the labels before is left.
    EXPECT_EQ(shared->Image(), fresh->Image()) << c.name;
  }
}

TEST(GraphicLabelOnQt, CentredLabelIsCentred) {
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] = "HHHH";
  page[PageColumn::Length] = Utf8ToGbk("居中,30");
  page[PageColumn::Frame] = Utf8ToGbk("方框");
  PrintSettings s;
  s.printMode = PrintMode::Graphic;
  auto canvas = QtRasterCanvas::Create(PRINT_CANVAS_WIDTH, 153);
  CollectingSink sink;
  testing::ScriptedPrompt prompt;
  GraphicLabelRenderer renderer(*canvas, sink, prompt, {96, 96});
  renderer.SetFormat(MakePrintFormat(page, s));
  ASSERT_EQ(renderer.RenderGraphicLabel("HHHH", ""), Sent::Written);
  const RasterDots dots = UnpackRasterGroups(renderer.Last().columnGroups);
  int first = -1, last = -1;
  for (int x = 0; x < dots.width; ++x) {
    for (int j = 0; j < PRINT_HEAD_DOTS; ++j) {
      if (!dots.Ink(x, j)) continue;
      if (first < 0) first = x;
      last = x;
    }
  }
  ASSERT_GE(first, 0);
  // The frame runs from X0 - 5 to the text's right + 4 round a text centred on 354 dots.
  EXPECT_NEAR((first + last) / 2.0, 354 / 2.0, 2.0);
  EXPECT_EQ(dots.width, 44 * 8);
}

// 65 535 characters of a 15 600 pt font in a square frame, as a file may hold them: drawn at
// once, only what lies on the canvas, the frame on the label.
TEST(GraphicLabelOnQt, HugeFontAndLongContentFromAFile) {
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] = std::string(65535, 'W');
  page[PageColumn::Font] = "0,Arial,15600,n,n,n,n";
  page[PageColumn::Frame] = Utf8ToGbk("方框");
  PrintSettings s;
  s.printMode = PrintMode::Graphic;
  s.diameter = 5;
  s.diameterTenths = DiameterTenths(0, 5);
  auto canvas = QtRasterCanvas::Create(PRINT_CANVAS_WIDTH, 153);
  CollectingSink sink;
  testing::ScriptedPrompt prompt;
  GraphicLabelRenderer renderer(*canvas, sink, prompt, {96, 96});
  renderer.SetFormat(MakePrintFormat(page, s));
  ASSERT_EQ(renderer.RenderGraphicLabel(page[PageColumn::Content], ""), Sent::Written);
  const RenderedLabel& label = renderer.Last();
  EXPECT_EQ(label.length, 1771);  // 150 mm: the longest label
  EXPECT_EQ(label.frame.left, 0);
  EXPECT_EQ(label.frame.right, 1767);
  EXPECT_EQ(DecodeStream(sink.Bytes()).size(), 1u);
}

}  // namespace
}  // namespace kelvora
