#include "document/shown_text.h"

#include <gtest/gtest.h>

#include "document/label_page.h"
#include "platform/gbk.h"
#include "support/scoped_language.h"

namespace kelvora {
namespace {

TEST(ShownText, StoredWordsAreShownInEnglishAndKeptInChinese) {
  struct Case {
    int column;
    const char* stored;  // UTF-8, stored as GBK
    const char* english;
  };
  const Case cases[] = {
      {PAGECOL_DIRECTION, "水平/水平", "Horizontal"},
      {PAGECOL_DIRECTION, "垂直/垂直", "Vertical"},
      {PAGECOL_DIRECTION, "垂直/水平", "Across"},
      {PAGECOL_FRAME, "无", "None"},
      {PAGECOL_FRAME, "方框", "Square"},
      {PAGECOL_FRAME, "右尖框", "Right Pointed"},
      {PAGECOL_SPACING, "宽", "Wide"},
      {PAGECOL_LENGTH, "自动", "Auto"},
      {PAGECOL_LENGTH, "居中,30", "Center,30"},
      {PAGECOL_LENGTH, "左齐,30,3", "Left,30,3"},
      {PAGECOL_FONT, "0,Arial,8,b,3mm全", "0,Arial,8,b,3mm full"},
      {PAGECOL_FONT, "0,Impact,6,n,2mm半", "0,Impact,6,n,2mm half"},
      {PAGECOL_FONT, "宋体,12,b", "宋体,12,b"},
      // Page contents and words a column does not have stay as they are.
      {PAGECOL_CONTENT, "方框", "方框"},
      {PAGECOL_CONTENT, "水平/水平", "水平/水平"},
      {PAGECOL_FRAME, "水平/水平", "水平/水平"},
      {PAGECOL_DIRECTION, "水平", "水平"},
      {PAGECOL_REPEAT, "12", "12"},
  };
  for (const Case& c : cases) {
    const std::string stored = Utf8ToGbk(c.stored);
    EXPECT_EQ(ShownCellText(c.column, stored), stored) << c.stored;
    ScopedLanguage english(Language::English);
    EXPECT_EQ(GbkToUtf8(ShownCellText(c.column, stored)), c.english) << c.stored;
  }
}

}  // namespace
}  // namespace kelvora
