#include "layout/preview_render.h"

#include <gtest/gtest.h>

#include "document/print_settings.h"
#include "document/vocabulary.h"
#include "recording_surface.h"

namespace kelvora {
namespace {

using testing::RecordingSurface;

PageLayout Page(const std::string& row1, FrameShape frame = FrameShape::None,
                const std::string& length = "") {
  LabelPage p = LabelPage::NewPage();
  p[PageColumn::Content] = row1;
  p[PageColumn::Frame] = FrameText(frame);
  if (!length.empty()) p[PageColumn::Length] = length;
  return MakePageLayout(p, PrintMode::Text);
}

TEST(RenderPreviewPage, AutomaticLengthFromTheDrawing) {
  RecordingSurface s(8, 16, 11);
  // 3mm全 at 96 dpi: W1 = px(30) = 11; "ABC" ends at 33, content 34, length 34 × 254 / 96 = 89.
  PreviewRender r = RenderPreviewPage(s, Page("ABC"), 1500, 65, 96, 96, PrintMode::Text);
  EXPECT_TRUE(r.automatic);
  EXPECT_EQ(r.placement.right, 33);
  EXPECT_EQ(r.contentWidth, 34);
  EXPECT_EQ(r.lengthTenths, 89);
  EXPECT_EQ(r.pageWidth, PreviewPx(89, 96));
  EXPECT_EQ(r.pageHeight, PreviewPx(65, 96));
  EXPECT_FALSE(r.overflow);
}

// Where text mode leaves characters out, a bar between the characters printed; the length is that
// of what is printed.
TEST(RenderPreviewPage, MarksWhereTextModeLeavesCharactersOut) {
  LabelPage p = LabelPage::NewPage();
  p[PageColumn::Content] =
      "A"
      "\xBA\xBA"
      "BC"
      "\xD7\xD6";  // A汉BC字
  RecordingSurface s(8, 16, 11);
  const PreviewRender r =
      RenderPreviewPage(s, MakePageLayout(p, PrintMode::Text), 1500, 65, 96, 96, PrintMode::Text);
  EXPECT_EQ(r.placement.right, 33);  // "ABC", as printed
  ASSERT_EQ(r.droppedMarks.size(), 2u);
  // Between A (0..11) and B (11..22), and after C (22..33).
  EXPECT_EQ(r.droppedMarks[0].left, 10);
  EXPECT_EQ(r.droppedMarks[0].right, 12);
  EXPECT_EQ(r.droppedMarks[1].left, 32);
  EXPECT_EQ(r.droppedMarks[0].top, r.placement.top);
  EXPECT_EQ(r.droppedMarks[0].bottom, r.placement.bottom);

  // Upright (direction 2), read upwards: the mark under the character it stands before.
  p[PageColumn::Direction] = gbk::DIR_VERT_HORZ;
  p[PageColumn::Content] =
      "A"
      "\xBA\xBA"
      "B";
  const PreviewRender up =
      RenderPreviewPage(s, MakePageLayout(p, PrintMode::Text), 1500, 65, 96, 96, PrintMode::Text);
  ASSERT_EQ(up.droppedMarks.size(), 1u);
  EXPECT_LT(up.droppedMarks[0].top, up.placement.bottom);
  EXPECT_GT(up.droppedMarks[0].top, up.placement.top);
  EXPECT_EQ(up.droppedMarks[0].bottom - up.droppedMarks[0].top, 2);
}

TEST(RenderPreviewPage, FrameRoomAtBothEnds) {
  struct Case {
    FrameShape frame;
    int x0, extra;
  };
  // Square ends 5 before and 4 after the text; round and pointed ones 2 + 8; a blank after.
  const Case cases[] = {{FrameShape::Square, 5, 6},        {FrameShape::Round, 10, 12},
                        {FrameShape::Pointed, 10, 12},     {FrameShape::LeftPointed, 10, 6},
                        {FrameShape::RightPointed, 5, 12}, {FrameShape::None, 0, 1}};
  for (const auto& c : cases) {
    RecordingSurface s(8, 16, 11);
    PreviewRender r = RenderPreviewPage(s, Page("ABC", c.frame), 1500, 65, 96, 96, PrintMode::Text);
    EXPECT_EQ(r.x0, c.x0) << static_cast<int>(c.frame);
    EXPECT_EQ(r.contentWidth - r.placement.right, c.extra) << static_cast<int>(c.frame);
  }
}

TEST(RenderPreviewPage, LengthLimitsAndOverflow) {
  RecordingSurface s(8, 16, 11);
  // An empty automatic page is 8 mm long.
  EXPECT_EQ(RenderPreviewPage(s, Page(""), 1500, 65, 96, 96, PrintMode::Text).lengthTenths, 80);
  // Over 150 mm: held there, and a warning.
  PreviewRender longPage =
      RenderPreviewPage(s, Page(std::string(60, 'X')), 1500, 65, 96, 96, PrintMode::Text);
  EXPECT_EQ(longPage.lengthTenths, 1500);
  EXPECT_TRUE(longPage.overflow);
  // A centred page shorter than its text starts at 0 and warns.
  const std::string centre20 = std::string(gbk::LENGTH_CENTRE_TEXT) + ",20";
  PreviewRender centred = RenderPreviewPage(s, Page("ABCDEFGH", FrameShape::None, centre20), 200,
                                            65, 96, 96, PrintMode::Text);
  EXPECT_EQ(centred.x0, 0);
  EXPECT_TRUE(centred.overflow);
  EXPECT_EQ(centred.contentWidth, PreviewPx(200, 96));
  // 6 mm characters on a 4 mm strip overflow across.
  LabelPage big = LabelPage::NewPage();
  big[PageColumn::Content] = "A";
  big[PageColumn::Font] = "0,Arial,16,b,6mm\xc8\xab";
  EXPECT_TRUE(
      RenderPreviewPage(s, MakePageLayout(big, PrintMode::Text), 1500, 40, 96, 96, PrintMode::Text)
          .overflow);
}

TEST(RenderPreviewPage, HugeFontFromAFile) {
  // 15 600 points: every character tens of thousands of pixels wide, a thousand of them.
  RecordingSurface s(20000, 40000, 23000);
  LabelPage big = LabelPage::NewPage();
  big[PageColumn::Content] = std::string(1000, 'W');
  big[PageColumn::Font] = "0,Arial,15600,n,n,n,n";
  big[PageColumn::Frame] = FrameText(FrameShape::Square);
  const PageLayout layout = MakePageLayout(big, PrintMode::Graphic);
  const PreviewRender r = RenderPreviewPage(s, layout, 1500, 65, 96, 96, PrintMode::Graphic);
  EXPECT_TRUE(r.automatic);
  EXPECT_EQ(r.lengthTenths, 1500);  // held at 150 mm, not wrapped round to 8 mm
  EXPECT_TRUE(r.overflow);
  EXPECT_EQ(r.contentWidth, PreviewPx(1500, 96));
  EXPECT_LE(r.frame.right, PreviewPx(1500, 96) - 1);  // the frame stays on the page
  EXPECT_LE(r.frame.bottom, PreviewPx(65, 96) - 1);
  // The font asked for is no larger than 150 mm.
  EXPECT_EQ(PreviewFontRequest(layout, 96, 96).pixelHeight, 566);
}

TEST(PreviewFontRequest, FixedFontsFillTheirCells) {
  PageLayout p = Page("A");
  // 3mm全: a cell px(30) = 11 high and 11 wide, whatever the descriptor's point size.
  FontRequest r = PreviewFontRequest(p, 96, 96);
  EXPECT_EQ(r.pixelHeight, 11);
  EXPECT_TRUE(r.fillCell);
  EXPECT_EQ(r.cellWidth, 11);
  p.font.fixedFont = 61;
  EXPECT_EQ(PreviewFontRequest(p, 96, 96).pixelHeight, 22);
  p.font.fixedFont = 60;  // 6mm半: 6 mm high, 3 mm wide
  r = PreviewFontRequest(p, 96, 96);
  EXPECT_EQ(r.pixelHeight, 22);
  EXPECT_EQ(r.cellWidth, 11);
  p.font.fixedFont = 0;
  p.font.pointSize = 12;
  EXPECT_EQ(PreviewFontRequest(p, 96, 120).pixelHeight, 20);
  EXPECT_FALSE(PreviewFontRequest(p, 96, 120).fillCell);
  p.font.faceName = std::string(40, 'F');
  EXPECT_EQ(PreviewFontRequest(p, 96, 96).faceName.size(), 31u);
  p.direction = TextDirection::VerticalHorizontal;
  EXPECT_EQ(PreviewFontRequest(p, 96, 96).escapement, 900);
}

}  // namespace
}  // namespace kelvora
