#include "document/label_page.h"

#include <gtest/gtest.h>

#include "document/vocabulary.h"

namespace kelvora {
namespace {

TEST(LabelPage, NewPageValues) {
  LabelPage p = LabelPage::NewPage();
  EXPECT_EQ(p[PAGECOL_CONTENT], "");
  EXPECT_EQ(p[PAGECOL_FONT], gbk::DEFAULT_FONT);
  EXPECT_EQ(p[PAGECOL_ROWS], "1");
  EXPECT_EQ(p[PAGECOL_DIRECTION], gbk::DIR_HORZ_HORZ);
  EXPECT_EQ(p[PAGECOL_FRAME], gbk::FRAME_NONE_TEXT);
  EXPECT_EQ(p[PAGECOL_SPACING], gbk::SPACING_NARROW_TEXT);
  EXPECT_EQ(p[PAGECOL_LENGTH], gbk::LENGTH_AUTO_TEXT);
  EXPECT_EQ(p[PAGECOL_REPEAT], "1");
}

TEST(LabelPage, VocabulariesBothWays) {
  for (int c = 0; c < DIRECTION_COUNT; ++c) EXPECT_EQ(DirectionCode(DirectionText(c)), c);
  for (int c = 0; c < FRAME_COUNT; ++c) EXPECT_EQ(FrameCode(FrameText(c)), c);
  for (int c = 0; c < SPACING_COUNT; ++c) EXPECT_EQ(SpacingCode(SpacingText(c)), c);

  // Out of the table: code 0, in both directions; comparison is exact (no trimming here).
  EXPECT_STREQ(DirectionText(7), gbk::DIR_HORZ_HORZ);
  EXPECT_STREQ(FrameText(-1), gbk::FRAME_NONE_TEXT);
  EXPECT_STREQ(SpacingText(4), gbk::SPACING_NARROW_TEXT);
  EXPECT_STREQ(RowsText(3), "1");
  EXPECT_STREQ(RowsText(2), "2");
  EXPECT_EQ(FrameCode("oval"), 0);
  EXPECT_EQ(SpacingCode(" \xbf\xed"), 0);
  EXPECT_EQ(FrameCode(gbk::FRAME_RIGHT_POINTED_TEXT), FRAME_RIGHT_POINTED);
}

TEST(LabelPage, ColumnTable) {
  EXPECT_STREQ(Text(PageColumnInfo(PAGECOL_REPEAT).header), "重复次数");
}

}  // namespace
}  // namespace kelvora
