/*
 * Checks ShownCellText, which maps a stored GBK cell text to the text a list shows. Under the
 * default language the stored bytes come back unchanged; inside a ScopedLanguage set to English,
 * known words of the Direction, Frame, Spacing, Length and Font columns are replaced. Each case is
 * converted from UTF-8 to GBK for the call, and the result back to UTF-8 for the comparison.
 */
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
  // Length keeps the numbers after the replaced word, and in Font only the word after the
  // millimetre size changes; a word is replaced only in the column that has it.
  const Case cases[] = {
      {PageColumn::Direction, "水平/水平", "Horizontal"},
      {PageColumn::Direction, "垂直/垂直", "Vertical"},
      {PageColumn::Direction, "垂直/水平", "Across"},
      {PageColumn::Frame, "无", "None"},
      {PageColumn::Frame, "方框", "Square"},
      {PageColumn::Frame, "右尖框", "Right Pointed"},
      {PageColumn::Spacing, "宽", "Wide"},
      {PageColumn::Length, "自动", "Auto"},
      {PageColumn::Length, "居中,30", "Center,30"},
      {PageColumn::Length, "左齐,30,3", "Left,30,3"},
      {PageColumn::Font, "0,Arial,8,b,3mm全", "0,Arial,8,b,3mm full"},
      {PageColumn::Font, "0,Impact,6,n,2mm半", "0,Impact,6,n,2mm half"},
      {PageColumn::Font, "宋体,12,b", "宋体,12,b"},
      // Page contents and words a column does not have stay as they are.
      {PageColumn::Content, "方框", "方框"},
      {PageColumn::Content, "水平/水平", "水平/水平"},
      {PageColumn::Frame, "水平/水平", "水平/水平"},
      {PageColumn::Direction, "水平", "水平"},
      {PageColumn::Repeat, "12", "12"},
  };
  for (const Case& c : cases) {
    const std::string stored = Utf8ToGbk(c.stored);
    EXPECT_EQ(ShownCellText(c.column, stored), stored) << c.stored;
    // The scope ends with the loop body, so each case's first check runs under the default
    // language again.
    ScopedLanguage english(Language::English);
    EXPECT_EQ(GbkToUtf8(ShownCellText(c.column, stored)), c.english) << c.stored;
  }
}

}  // namespace
}  // namespace kelvora
