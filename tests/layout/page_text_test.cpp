#include "layout/page_text.h"

#include <gtest/gtest.h>

#include "document/print_settings.h"
#include "layout/page_chars.h"
#include "support/scripted_prompt.h"

namespace kelvora {
namespace {

constexpr TextRules kText{PrintMode::Text, false};
constexpr TextRules kGraphic{PrintMode::Graphic, false};
constexpr TextRules kTextMeasuring{PrintMode::Text, true};
constexpr TextRules kGraphicMeasuring{PrintMode::Graphic, true};

struct ExpandCase {
  const char* text;
  int index;
  TextRules rules;
  const char* want;
  int count;
};

TEST(ExpandPageText, Sequences) {
  const ExpandCase cases[] = {
      {"ABC\\A00110", 3, kText, "ABC4", 10},
      {"ABC\\A00110", 0, kText, "ABC1", 10},
      {"ABC\\A00110", 0, kTextMeasuring, "ABC 1", 10},
      {"\\A10110", 0, kText, "01", 10},
      {"\\A10110", 9, kText, "10", 10},
      {"\\A21210", 0, kText, "12", 3},
      {"\\A21210", 2, kText, "10", 3},
      {"\\A20109", 4, kText, " 5", 9},
      {"\\A00103", 5, kText, "6", 3},  // no bound past the end
      {"\\H00A1F", 0, kText, "A", 22},
      {"\\H00A1F", 6, kText, "10", 22},
      {"\\H00A1F", 0, kTextMeasuring, " A", 22},
      {"\\h00a1f", 21, kText, "1F", 22},
      {"\\WaZ", 2, kText, "c", 26},
      {"\\WCA", 1, kText, "B", 3},
      {"\\a00109-\\A00109", 1, kText, "2-\\A00109", 9},  // only the first sequence
      {"\\A30110", 0, kText, "\\A30110", 0},               // fill digit out of range
      {"\\A0x1y0", 0, kText, "\\A0x1y0", 0},
      {"ab\\A001", 0, kText, "ab\\A001", 0},  // cut short
      {"\\W1b", 0, kText, "\\W1b", 0},
  };
  for (const auto& c : cases) {
    int count = 0;
    EXPECT_EQ(ExpandPageText(c.text, c.index, count, false, c.rules), c.want) << c.text;
    EXPECT_EQ(count, c.count) << c.text;
  }
}

TEST(ExpandPageText, OtherEscapesAndBytes) {
  struct Case {
    std::string text;
    TextRules rules;
    std::string want;
  };
  const Case cases[] = {
      {"\\V41", kText, "A"},
      {"\\V41", kGraphic, "\\V41"},
      {"\\V1F", kText, "\\V1F"},
      {"\\V80\\Vab", kText, "\xE1\x80"},
      {"\\VFF", kText, "?"},
      {"a\\nb", kText, "a\\nb"},
      {"a\\\\b", kText, "a\\b"},
      {"end\\", kText, "end\\"},
      {"a\tb\x01" "c", kText, "abc"},
      {"\xb1\x09" "x", kGraphic, "\xb1\x09x"},  // a trail byte below 0x20 stays with its lead
      {"\xb1\x09" "x", kText, "\xb1x"},         // text mode: every byte alone
  };
  for (const auto& c : cases) {
    int count = 0;
    EXPECT_EQ(ExpandPageText(c.text, 0, count, false, c.rules), c.want) << c.text;
  }
}

TEST(ExpandPageText, SecondRowExpandsOnlyWithoutFirstRowSequence) {
  int count = 0;
  EXPECT_EQ(ExpandPageText("\\A00105", 1, count, true, kText), "2");
  EXPECT_EQ(ExpandPageText("\\A00105", 1, count, true, kText), "\\A00105");
}

TEST(SplitPageRows, RowsAndSequences) {
  struct Case {
    std::string content;
    int rows;
    int index;
    bool raw;
    std::string row1, row2;
    int count;
  };
  const Case cases[] = {
      {"AB\\nCD", 2, 0, false, "AB", "CD", 0},
      {"AB\\NCD", 2, 0, true, "AB", "CD", 0},
      {"AB\\nCD", 1, 0, false, "AB\\nCD", "", 0},
      {"A\\A00105\\nB\\A00109", 2, 1, false, "A2", "B\\A00109", 5},
      {"A\\nB\\W az", 2, 1, false, "A", "B\\W az", 0},
      {"A\\nB\\Waz", 2, 1, false, "A", "Bb", 26},
      {"A\\nB\\A00109", 2, 1, true, "A", "B\\A00109", 0},
      {"no break", 2, 0, false, "no break", "", 0},
      {"x\\\\n\\ny", 2, 0, true, "x\\\\n", "y", 0},
      {"a\x01" "b\\nc\x02" "d", 2, 0, false, "ab", "cd", 0},  // skipped bytes are counted
      // A control byte keeps apart what stands around it, as in a one-row page.
      {"AB\\\x19nCD", 2, 0, true, "AB\\\x19nCD", "", 0},
      {"A\\\x01" "A00105\\nB", 2, 1, false, "A\\A00105", "B", 0},
      {"trail\\", 2, 0, false, "trail\\", "", 0},
      // Without a break the first row is the whole text, its control bytes dropped (in text
      // mode); those that keep a backslash or a lead byte apart from the next byte stay (so does
      // the preview's mark of a dropped character, 0x81 0x01).
      {"AB\x01" "C\tD\x1f", 2, 0, true, "ABCD", "", 0},
      {"A\x01\\\x02" "B\x81\x01\\\\", 2, 0, true, "A\\\x02" "B\x81\x01\\\\", "", 0},
      {"\x81\x01\\\x81\x01" "x", 2, 0, false, "\x81\\\x81x", "", 0},
      // Before a break they stay in the raw first row.
      {"a\x01" "b\\nc", 2, 0, true, "a\x01" "b", "c", 0},
  };
  for (const auto& c : cases) {
    std::string row1 = c.content, row2 = "untouched";
    EXPECT_EQ(SplitPageRows(row1, row2, c.rows, c.index, c.raw, kText, nullptr), c.count)
        << c.content;
    EXPECT_EQ(row1, c.row1) << c.content;
    EXPECT_EQ(row2, c.rows == 1 ? "untouched" : c.row2) << c.content;
  }
}

TEST(SplitPageRows, BadRowCountIsToldAndTakenAsOne) {
  testing::ScriptedPrompt prompt;
  std::string row1 = "A\\nB", row2;
  SplitPageRows(row1, row2, 3, 0, false, kText, &prompt);
  EXPECT_EQ(row1, "A\\nB");
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].text, "行数错误，无法显示。");
  EXPECT_EQ(prompt.messages[0].caption, "提示信息");
  EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Warning);
}

TEST(KeepVisibleChars, EscapesStayWhole) {
  struct Case {
    std::string text;
    int limit;
    TextRules rules;
    std::string want;
  };
  const Case cases[] = {
      {"ABCDEF", 3, kText, "ABC"},
      {"ABCDEF", 0, kText, ""},
      {"AB\\A00512Z", 3, kText, "AB\\A00512"},  // the sequence measures 2 wide: one over
      {"AB\\A00512Z", 4, kText, "AB\\A00512"},
      {"AB\\A00512Z", 5, kText, "AB\\A00512Z"},
      {"A\\WazB", 2, kText, "A\\Waz"},
      {"A\\V41B", 2, kText, "A\\V41"},
      {"A\\V41B", 2, kGraphic, "A\\"},
      {"\\\\x", 1, kText, "\\\\"},
      {"\xb0\xa1\xb0\xa2"
       "c",
       1, kGraphic, "\xb0\xa1"},
      // In text mode a double-byte character is two characters, kept whole or not at all.
      {"\xb0\xa1\xb0\xa2Z", 1, kText, ""},
      {"\xb0\xa1\xb0\xa2Z", 3, kText, "\xb0\xa1"},
      {"\xb0\xa1\xb0\xa2Z", 4, kText, "\xb0\xa1\xb0\xa2"},
      {"A\xb0\xa1Z", 2, kText, "A"},
      {"A\xb0", 2, kText, "A\xb0"},                     // a lone lead byte at the end is one
      {"\xb0\\\\x", 2, kText, "\xb0\\"},                // a backslash after it is its second byte
      {std::string("A\x95\0B", 4), 2, kText, "A\x95"},  // nor is a control byte its second
      {"a\x01\x02"
       "b",
       1, kText, "a"},
      {"a\x01\x02"
       "b",
       2, kText,
       "a\x01\x02"
       "b"},
      {"a\x01\xb0\xa1", 2, kText, "a"},  // control bytes before a character left out go too
  };
  for (const auto& c : cases) {
    int count = 0;
    EXPECT_EQ(KeepVisibleChars(c.text, c.limit, false, count, c.rules), c.want) << c.text;
  }
}

TEST(CountPrintCells, Cells) {
  struct Case {
    std::string text;
    TextRules rules;
    int cells;
  };
  const Case cases[] = {
      {"ABC", kText, 3},
      {"\\A00109", kText, 1},    // every value one digit
      {"\\A00110", kText, 2},
      {"\\A10109", kText, 2},    // fill makes two
      {"\\A00109\\A00109", kText, 8},  // the second is ordinary text after its backslash
      {"a\\nb\\nc", kText, 6},
      {"\\Wac\\V41\\\\", kText, 3},
      {"\\V41", kGraphic, 4},
      {"\xb0\xa1", kGraphic, 2},
      {"\xb0\xa1", kText, 2},
      {"x\x01", kText, 1},
      {"x\\", kText, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(CountPrintCells(c.text, c.rules), c.cells) << c.text;
}

TEST(PageChars, BothModes) {
  const std::string s = "a\xb0\xa1" "b";
  EXPECT_EQ(CountChars(s, PrintMode::Graphic), 3);
  EXPECT_EQ(CountChars(s, PrintMode::Text), 4);
  EXPECT_EQ(CharAt(s, 1, PrintMode::Graphic), "\xb0\xa1");
  EXPECT_EQ(CharAt(s, 1, PrintMode::Text), "\xb0");
  EXPECT_EQ(CharAt(s, 4, PrintMode::Text), "");
  EXPECT_EQ(CharAt("", 0, PrintMode::Graphic), "");
  EXPECT_EQ(ReverseChars(s, PrintMode::Graphic),
            "b\xb0\xa1"
            "a");
  EXPECT_EQ(ReverseChars(s, PrintMode::Text),
            "b\xa1\xb0"
            "a");
  EXPECT_EQ(PrinterCharToDisplay(0x41), 'A');
  EXPECT_EQ(static_cast<unsigned char>(PrinterCharToDisplay(0xA7)), 0x8C);
  EXPECT_EQ(PrinterCharToDisplay(0xAD), '?');
}

}  // namespace
}  // namespace kelvora
