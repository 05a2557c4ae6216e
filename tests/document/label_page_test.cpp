/*
 * Checks that a new label page starts with fixed default texts in each column, that every
 * direction, frame and spacing code survives a trip to its text and back, how codes and texts
 * outside the tables are handled, and that a column's header comes from the column table.
 */
#include "document/label_page.h"

#include <gtest/gtest.h>

#include "document/vocabulary.h"

namespace kelvora {
namespace {

TEST(LabelPage, NewPageValues) {
  LabelPage p = LabelPage::NewPage();
  EXPECT_EQ(p[PageColumn::Content], "");
  EXPECT_EQ(p[PageColumn::Font], gbk::DEFAULT_FONT);
  EXPECT_EQ(p[PageColumn::Rows], "1");
  EXPECT_EQ(p[PageColumn::Direction], gbk::DIR_HORZ_HORZ);
  EXPECT_EQ(p[PageColumn::Frame], gbk::FRAME_NONE_TEXT);
  EXPECT_EQ(p[PageColumn::Spacing], gbk::SPACING_NARROW_TEXT);
  EXPECT_EQ(p[PageColumn::Length], gbk::LENGTH_AUTO_TEXT);
  EXPECT_EQ(p[PageColumn::Repeat], "1");
}

TEST(LabelPage, VocabulariesBothWays) {
  // Each code becomes an enum, then its text, then an enum and an int again; getting c back means
  // no two codes share a text.
  for (int c = 0; c < DIRECTION_COUNT; ++c) {
    EXPECT_EQ(static_cast<int>(DirectionOfText(DirectionText(DirectionOfCode(c)))), c);
  }
  for (int c = 0; c < FRAME_COUNT; ++c) {
    EXPECT_EQ(static_cast<int>(FrameOfText(FrameText(FrameOfCode(c)))), c);
  }
  for (int c = 0; c < SPACING_COUNT; ++c) {
    EXPECT_EQ(static_cast<int>(SpacingOfText(SpacingText(SpacingOfCode(c)))), c);
  }

  // Out of the table: the first value, in both directions; comparison is exact (no trimming).
  EXPECT_STREQ(DirectionText(DirectionOfCode(7)), gbk::DIR_HORZ_HORZ);
  EXPECT_STREQ(FrameText(FrameOfCode(-1)), gbk::FRAME_NONE_TEXT);
  EXPECT_STREQ(SpacingText(SpacingOfCode(4)), gbk::SPACING_NARROW_TEXT);
  EXPECT_STREQ(RowsText(3), "1");
  EXPECT_STREQ(RowsText(2), "2");
  // Text that no table entry matches parses to the first value, None, just as out-of-range codes
  // do.
  EXPECT_EQ(FrameOfText("oval"), FrameShape::None);
  EXPECT_EQ(SpacingOfText(" \xbf\xed"), CharSpacing::Narrow);
  EXPECT_EQ(FrameOfText(gbk::FRAME_RIGHT_POINTED_TEXT), FrameShape::RightPointed);
}

TEST(LabelPage, ColumnTable) {
  EXPECT_STREQ(Text(PageColumnInfo(PageColumn::Repeat).header), "重复次数");
}

}  // namespace
}  // namespace kelvora
