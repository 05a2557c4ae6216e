#include "layout/preview_render.h"

#include <gtest/gtest.h>

#include "document/vocabulary.h"
#include "print/print_settings.h"
#include "recording_surface.h"

namespace kelvora {
namespace {

using testing::RecordingSurface;

PageLayout Page(const std::string& row1, int frame = 0, const std::string& length = "") {
  LabelPage p = LabelPage::NewPage();
  p[PAGECOL_CONTENT] = row1;
  p[PAGECOL_FRAME] = FrameText(frame);
  if (!length.empty()) p[PAGECOL_LENGTH] = length;
  return MakePageLayout(p, PRINTMODE_TEXT);
}

TEST(RenderPreviewPage, AutomaticLengthFromTheDrawing) {
  RecordingSurface s(8, 16, 11);
  // 3mm全 at 96 dpi: W1 = px(30) = 11; "ABC" ends at 33, content 34, length 34 × 254 / 96 = 89.
  PreviewRender r = RenderPreviewPage(s, Page("ABC"), 1500, 65, 96, 96, PRINTMODE_TEXT);
  EXPECT_TRUE(r.automatic);
  EXPECT_EQ(r.placement.right, 33);
  EXPECT_EQ(r.contentWidth, 34);
  EXPECT_EQ(r.lengthTenths, 89);
  EXPECT_EQ(r.pageWidth, PreviewPx(89, 96));
  EXPECT_EQ(r.pageHeight, PreviewPx(65, 96));
  EXPECT_FALSE(r.overflow);
}

TEST(RenderPreviewPage, FrameRoomAtBothEnds) {
  struct Case {
    int frame, x0, extra;
  };
  const Case cases[] = {{1, 5, 6}, {2, 6, 7}, {3, 6, 7}, {4, 6, 6}, {5, 5, 7}, {0, 0, 1}};
  for (const auto& c : cases) {
    RecordingSurface s(8, 16, 11);
    PreviewRender r = RenderPreviewPage(s, Page("ABC", c.frame), 1500, 65, 96, 96, PRINTMODE_TEXT);
    EXPECT_EQ(r.x0, c.x0) << c.frame;
    EXPECT_EQ(r.contentWidth - r.placement.right, c.extra) << c.frame;
  }
}

TEST(RenderPreviewPage, LengthLimitsAndOverflow) {
  RecordingSurface s(8, 16, 11);
  // An empty automatic page is 8 mm long.
  EXPECT_EQ(RenderPreviewPage(s, Page(""), 1500, 65, 96, 96, PRINTMODE_TEXT).lengthTenths, 80);
  // Over 150 mm: held there, and a warning.
  PreviewRender longPage =
      RenderPreviewPage(s, Page(std::string(60, 'X')), 1500, 65, 96, 96, PRINTMODE_TEXT);
  EXPECT_EQ(longPage.lengthTenths, 1500);
  EXPECT_TRUE(longPage.overflow);
  // A centred page shorter than its text starts at 0 and warns.
  const std::string centre20 = std::string(gbk::LENGTH_CENTRE_TEXT) + ",20";
  PreviewRender centred =
      RenderPreviewPage(s, Page("ABCDEFGH", 0, centre20), 200, 65, 96, 96, PRINTMODE_TEXT);
  EXPECT_EQ(centred.x0, 0);
  EXPECT_TRUE(centred.overflow);
  EXPECT_EQ(centred.contentWidth, PreviewPx(200, 96));
  // 6 mm characters on a 4 mm strip overflow across.
  LabelPage big = LabelPage::NewPage();
  big[PAGECOL_CONTENT] = "A";
  big[PAGECOL_FONT] = "0,Arial,16,b,6mm\xc8\xab";
  EXPECT_TRUE(RenderPreviewPage(s, MakePageLayout(big, PRINTMODE_TEXT), 1500, 40, 96, 96,
                                PRINTMODE_TEXT)
                  .overflow);
}

TEST(PreviewFontRequest, FixedFontsAreAsHighAsTheirAdvance) {
  PageLayout p = Page("A");
  EXPECT_EQ(PreviewFontRequest(p, 96, 96).pixelHeight, 11);  // trunc(96 × 0.118125)
  p.m_font.m_nFixedFont = 61;
  EXPECT_EQ(PreviewFontRequest(p, 96, 96).pixelHeight, 22);
  p.m_font.m_nFixedFont = 0;
  p.m_font.m_nPointSize = 12;
  EXPECT_EQ(PreviewFontRequest(p, 96, 120).pixelHeight, 20);
  p.m_font.m_strFaceName = std::string(40, 'F');
  EXPECT_EQ(PreviewFontRequest(p, 96, 96).faceName.size(), 31u);
  p.m_nDirection = 2;
  EXPECT_EQ(PreviewFontRequest(p, 96, 96).escapement, 900);
}

}  // namespace
}  // namespace kelvora
