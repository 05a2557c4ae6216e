#include "layout/page_layout.h"

#include <gtest/gtest.h>

#include "document/page_store.h"
#include "document/print_settings.h"
#include "document/vocabulary.h"

namespace kelvora {
namespace {

TEST(MakePageLayout, ParsesEveryColumn) {
  LabelPage p = LabelPage::NewPage();
  p[PAGECOL_CONTENT] = "N\\A10105\\nB";
  p[PAGECOL_ROWS] = "2";
  p[PAGECOL_DIRECTION] = gbk::DIR_VERT_HORZ;
  p[PAGECOL_FRAME] = gbk::FRAME_ROUND_TEXT;
  p[PAGECOL_SPACING] = gbk::SPACING_MEDIUM_TEXT;
  p[PAGECOL_LENGTH] = std::string(gbk::LENGTH_LEFT_TEXT) + ",40,3";
  p[PAGECOL_REPEAT] = "0";
  PageLayout l = MakePageLayout(p, PRINTMODE_TEXT);
  EXPECT_EQ(l.m_strRow1, "N01");  // copy 0, not measuring
  EXPECT_EQ(l.m_strRow2, "B");
  EXPECT_EQ(l.m_nRows, 2);
  EXPECT_EQ(l.m_nDirection, 2);
  EXPECT_EQ(l.m_nFrame, 2);
  EXPECT_EQ(l.m_nSpacing, 1);
  EXPECT_EQ(l.m_length, (LengthSpec{2, 40, 3}));
  EXPECT_EQ(l.m_nRepeat, 0);
  EXPECT_EQ(l.m_font.m_nFixedFont, 31);
}

TEST(CurrentPageRow, FocusedElseFirstSelected) {
  PageStore s;
  EXPECT_EQ(CurrentPageRow(s), -1);
  s.InsertPages(0, std::vector<LabelPage>(4, LabelPage::NewPage()), false);
  EXPECT_EQ(CurrentPageRow(s), -1);  // nothing selected, nothing focused
  s.SetState(1, true, false);
  s.SetState(3, true, false);
  EXPECT_EQ(CurrentPageRow(s), 1);
  s.SetState(3, true, true);  // Ctrl+click on page 4
  EXPECT_EQ(CurrentPageRow(s), 3);
  s.SetState(3, false, true);  // Ctrl+click again: the page still selected
  EXPECT_EQ(CurrentPageRow(s), 1);
  s.SetState(1, false, false);  // nothing selected: where the user is
  EXPECT_EQ(CurrentPageRow(s), 3);
  s.DeleteRow(3);
  EXPECT_EQ(CurrentPageRow(s), -1);
}

}  // namespace
}  // namespace kelvora
