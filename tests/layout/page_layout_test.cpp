#include "layout/page_layout.h"

#include <gtest/gtest.h>

#include "document/page_store.h"
#include "document/print_settings.h"
#include "document/vocabulary.h"
#include "platform/gbk.h"

namespace kelvora {
namespace {

TEST(MakePageLayout, ParsesEveryColumn) {
  LabelPage p = LabelPage::NewPage();
  p[PageColumn::Content] = "N\\A10105\\nB";
  p[PageColumn::Rows] = "2";
  p[PageColumn::Direction] = gbk::DIR_VERT_HORZ;
  p[PageColumn::Frame] = gbk::FRAME_ROUND_TEXT;
  p[PageColumn::Spacing] = gbk::SPACING_MEDIUM_TEXT;
  p[PageColumn::Length] = std::string(gbk::LENGTH_LEFT_TEXT) + ",40,3";
  p[PageColumn::Repeat] = "0";
  PageLayout l = MakePageLayout(p, PrintMode::Text);
  EXPECT_EQ(l.row1, "N01");  // copy 0, not measuring
  EXPECT_EQ(l.row2, "B");
  EXPECT_EQ(l.rows, 2);
  EXPECT_EQ(l.direction, TextDirection::VerticalHorizontal);
  EXPECT_EQ(l.frame, FrameShape::Round);
  EXPECT_EQ(l.spacing, CharSpacing::Medium);
  EXPECT_EQ(l.length, (LengthSpec{LengthAlign::Left, 40, 3}));
  EXPECT_EQ(l.repeat, 0);
  EXPECT_EQ(l.font.fixedFont, 31);
}

// Text mode prints without the double-byte characters: the preview's rows are what the printer
// prints, with a mark where characters were left out. Escapes read as the printer reads them.
TEST(MakePageLayout, TextModeRowsAreWhatThePrinterPrints) {
  struct Case {
    const char* content;  // UTF-8
    const char* rows;
    const char* row1;
    const char* row2;
    std::vector<int> at1, at2;
    int dropped;
  };
  const Case cases[] = {
      {"控制-01", "1", "-01", "", {0}, {}, 2},
      {"A汉B字", "1", "AB", "", {1, 2}, {}, 2},
      {"W\\A10103汉", "1", "W01", "", {3}, {}, 1},
      {"汉\\nB", "2", "", "B", {0}, {}, 1},
      {"A\\n汉字", "2", "A", "", {}, {0}, 2},
      // A backslash before a character left out stays a backslash: no row break is made of it.
      {"\\汉n", "2", "\\n", "", {1}, {}, 1},
  };
  for (const Case& c : cases) {
    LabelPage p = LabelPage::NewPage();
    p[PageColumn::Content] = Utf8ToGbk(c.content);
    p[PageColumn::Rows] = c.rows;
    const PageLayout l = MakePageLayout(p, PrintMode::Text);
    EXPECT_EQ(GbkToUtf8(l.row1), c.row1) << c.content;
    EXPECT_EQ(GbkToUtf8(l.row2), c.row2) << c.content;
    EXPECT_EQ(l.droppedAt1, c.at1) << c.content;
    EXPECT_EQ(l.droppedAt2, c.at2) << c.content;
    EXPECT_EQ(l.dropped, c.dropped) << c.content;
  }
  // Printer characters (\V) may show as bytes from 0x81 up: they are no Chinese.
  LabelPage v = LabelPage::NewPage();
  v[PageColumn::Content] = "\\V41\\VA0";
  const PageLayout printer = MakePageLayout(v, PrintMode::Text);
  EXPECT_EQ(printer.row1, "A\xB0");
  EXPECT_EQ(printer.dropped, 0);
  EXPECT_TRUE(printer.droppedAt1.empty());

  // Graphic mode draws them.
  LabelPage p = LabelPage::NewPage();
  p[PageColumn::Content] = Utf8ToGbk("控制-01");
  const PageLayout g = MakePageLayout(p, PrintMode::Graphic);
  EXPECT_EQ(GbkToUtf8(g.row1), "控制-01");
  EXPECT_EQ(g.dropped, 0);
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
