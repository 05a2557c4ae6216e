// Text-mode page data: the commands of a page, its text, and the font replacement.
#include "print/job/text_page_data.h"

#include <gtest/gtest.h>

#include "document/print_settings.h"
#include "layout/page_text.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "print/job/font_replace.h"
#include "print/stream/stream_decoder.h"
#include "support/scripted_job_dialog.h"

namespace kelvora {
namespace {

using testing::ScriptedJobDialog;
using Lines = std::vector<std::string>;

// Flattens the readable lines of every decoded command into one list, so that a whole stream is
// compared in order.
Lines Decoded(const std::string& bytes) {
  Lines out;
  for (const DecodedCommand& c : DecodeStream(bytes)) {
    for (std::string& l : DecodedLines(c)) out.push_back(std::move(l));
  }
  return out;
}

// A new page with number "1" and the given content. Every other column keeps the value NewPage
// gives it, and those values produce FormatLines.
LabelPage Page(const std::string& content) {
  LabelPage p = LabelPage::NewPage();
  p[PageColumn::Number] = "1";
  p[PageColumn::Content] = content;
  return p;
}

// The format commands of a new page; a case changes the ones it is about.
Lines FormatLines() {
  // The order is fixed: direction, frame, size, rows, spacing, length, then two repeat commands.
  // ColumnsBecomeFormatCommands replaces an entry by its index, and the Repeat column changes
  // index 7, the second ESC R.
  return {"ESC F 0", "ESC K 0", "ESC S 3", "ESC G 1", "ESC P 0", "ESC Y", "ESC R 000", "ESC R 001"};
}

TEST(TextPage, NewPageSendsItsFormatTextAndEnd) {
  CollectingSink sink;
  ScriptedJobDialog dialog;
  FontReplacementMemory memory;
  ASSERT_EQ(SendTextPage(Page("AB"), memory, sink, dialog), Sent::Written);
  Lines want = FormatLines();
  want.push_back("TEXT 4142");
  want.push_back("ESC E");
  EXPECT_EQ(Decoded(sink.Bytes()), want);
  // Checks the raw bytes as well as the decoded form: the stream ends with ESC then 'E'.
  EXPECT_EQ(sink.Bytes().substr(sink.Bytes().size() - 2),
            "\x1b"
            "E");
  // A page with a printer font and plain text raises no message and no font question.
  EXPECT_TRUE(dialog.prompt.messages.empty());
  EXPECT_EQ(dialog.fontAsks, 0);
}

// The preview and the fit check read a page's text as the printer does: the second byte of a
// double-byte character is never a backslash of its own, even where it is 0x5C (昞 is 95 5C).
TEST(TextPage, PreviewAndPrinterReadTheSameCharacters) {
  struct Case {
    std::string content;
    int rows;
    const char* row1;  // as the preview shows it
    const char* row2;
    int count;   // values of a sequence the preview would number
    Lines text;  // what the printer gets between the format commands and the end
  };
  // In the first two cases 0x95 followed by 0x5C is read as one character. So "\A00106" is not a
  // sequence and "\n" is no row break, even with 2 rows. The double-byte character itself is not
  // in the sent text. Only the third case, with no such lead byte, gives ESC A and a preview count
  // of 6.
  const Case cases[] = {
      {"\x95\\A00106", 1, "\x95\\A00106", "", 0, {"TEXT 413030313036"}},
      {"\x95\\nX", 2, "\x95\\nX", "", 0, {"TEXT 6e58"}},
      {"X\\A00106", 1, "X1", "", 6, {"TEXT 58", "ESC A 00106"}},  // a sequence of its own
  };
  for (const Case& c : cases) {
    std::string row1 = c.content, row2;
    // SplitPageRows writes the preview rows into row1 and row2 and returns the count that is
    // compared here.
    EXPECT_EQ(
        SplitPageRows(row1, row2, c.rows, 0, false, TextRules{PrintMode::Text, false}, nullptr),
        c.count)
        << c.content;
    EXPECT_EQ(row1, c.row1);
    EXPECT_EQ(row2, c.row2);

    CollectingSink sink;
    ScriptedJobDialog dialog;
    LabelPage page = Page(c.content);
    page[PageColumn::Rows] = std::to_string(c.rows);
    ASSERT_EQ(SendTextContent(c.content, c.rows, sink, dialog.prompt), Sent::Written);
    EXPECT_EQ(Decoded(sink.Bytes()), c.text) << c.content;
  }
}

TEST(TextPage, ColumnsBecomeFormatCommands) {
  struct Case {
    int column;
    const char* utf8;
    size_t line;  // index into the format lines
    const char* want;
  };
  // Each case sets one column and names the format line it replaces. For the font, the size
  // command follows the size and width in the fifth field: 2mm half gives 0, 2mm full 1, 3mm half
  // 2, 3mm full 3, 6mm half 4, 6mm full 5. Trailing spaces do not change this. For the length,
  // "左齐,30,5" becomes ESC L 030005, three digits for each number. A centred length out of range,
  // such as 200, falls back to 150 mm.
  const Case cases[] = {
      {PageColumn::Direction, "垂直/垂直", 0, "ESC F 1"},
      {PageColumn::Direction, "垂直/水平", 0, "ESC F 2"},
      {PageColumn::Direction, " 垂直/垂直", 0, "ESC F 1"},  // trimmed, as the preview reads it
      {PageColumn::Frame, "方框", 1, "ESC K 1"},
      {PageColumn::Frame, "圆框", 1, "ESC K 2"},
      {PageColumn::Frame, "尖框", 1, "ESC K 3"},
      {PageColumn::Frame, "左尖框", 1, "ESC K 4"},
      {PageColumn::Frame, "右尖框", 1, "ESC K 5"},
      {PageColumn::Font, "0,Arial,8,b,3mm全", 2, "ESC S 3"},
      {PageColumn::Font, "0,Impact,3,n,2mm半", 2, "ESC S 0"},
      {PageColumn::Font, "0,Arial,5,b,2mm全", 2, "ESC S 1"},
      {PageColumn::Font, "0,Impact,4,n,3mm半", 2, "ESC S 2"},
      {PageColumn::Font, "0,Impact,8,n,6mm半  ", 2, "ESC S 4"},
      {PageColumn::Font, "0,Arial,16,b,6mm全", 2, "ESC S 5"},
      {PageColumn::Rows, "2", 3, "ESC G 2"},
      {PageColumn::Rows, "2 ", 3, "ESC G 2"},  // the first digit, as the preview reads it
      {PageColumn::Rows, "3", 3, "ESC G 1"},
      {PageColumn::Spacing, "中", 4, "ESC P 1"},
      {PageColumn::Spacing, "宽", 4, "ESC P 2"},
      {PageColumn::Length, "左齐,30,5", 5, "ESC L 030005"},
      {PageColumn::Length, "  左齐,30,5  ", 5, "ESC L 030005"},
      {PageColumn::Length, "左齐", 5, "ESC L 150002"},       // the preview's 150 mm
      {PageColumn::Length, "居中,200", 5, "ESC N 15000"},    // out of range: 150 mm
      {PageColumn::Length, "左齐,30,9", 5, "ESC L 030002"},  // out of range: 2 mm
      {PageColumn::Length, "居中,120", 5, "ESC N 12000"},
      {PageColumn::Length, "居中,30", 5, "ESC N 03000"},
      {PageColumn::Length, "自动", 5, "ESC Y"},
      {PageColumn::Repeat, "", 7, "ESC R 000"},  // as graphic mode: no copy
      {PageColumn::Repeat, "12", 7, "ESC R 012"},
      {PageColumn::Repeat, " 7 ", 7, "ESC R 007"},
      {PageColumn::Repeat, "x", 7, "ESC R 000"},
      {PageColumn::Repeat, "5000", 7, "ESC R 001"},  // out of 0..100: one copy
  };
  for (const Case& c : cases) {
    LabelPage page = Page("A");
    // Column texts are stored as GBK, as the page store holds them, so the UTF-8 in the table is
    // converted first.
    page[c.column] = Utf8ToGbk(c.utf8);
    CollectingSink sink;
    ScriptedJobDialog dialog;
    FontReplacementMemory memory;
    ASSERT_EQ(SendTextPage(page, memory, sink, dialog), Sent::Written) << c.utf8;
    Lines want = FormatLines();
    // Only the line this case is about differs from the defaults. The text and the page end stay
    // the same.
    want[c.line] = c.want;
    want.push_back("TEXT 41");
    want.push_back("ESC E");
    EXPECT_EQ(Decoded(sink.Bytes()), want) << c.utf8;
    // Pages with a fixed printer font never open the font replacement dialog.
    EXPECT_EQ(dialog.fontAsks, 0) << c.utf8;
  }
}

TEST(TextContent, EscapesAndDroppedCharacters) {
  struct Case {
    const char* utf8;
    int rows;
    Lines want;
    Lines messages;
  };
  const std::string chinese = Text(Msg::ChineseDropped);
  const std::string controls = Text(Msg::ControlsDropped);
  // As the cases show, "\n" or "\N" breaks the row only when the page has 2 rows, and then only
  // once. One valid "\A" sequence is taken: a first digit of 0 or 1 followed by four digits. A
  // later one, a short one or a non-digit one goes as text. "\H" takes five hexadecimal digits and
  // sends them in upper case. "\V" sends the byte it names unless that byte is a control. "\\" is
  // one backslash. Chinese and control characters are dropped with one message each per content.
  const Case cases[] = {
      {"AB\\nCD", 2, {"TEXT 4142", "ESC C", "TEXT 4344"}, {}},
      {"AB\\NCD", 2, {"TEXT 4142", "ESC C", "TEXT 4344"}, {}},
      {"AB\\nCD", 1, {"TEXT 41425c6e4344"}, {}},
      {"A\\nB\\nC", 2, {"TEXT 41", "ESC C", "TEXT 425c6e43"}, {}},
      {"\\nX", 2, {"ESC C", "TEXT 58"}, {}},
      {"\\A10120X", 1, {"ESC A 10120", "TEXT 58"}, {}},
      {"N\\a00199", 1, {"TEXT 4e", "ESC A 00199"}, {}},
      {"\\A10120\\A10130", 1, {"ESC A 10120", "TEXT 5c4131303133 30"}, {}},
      {"\\A1012", 1, {"TEXT 5c41313031 32"}, {}},
      {"\\A30120", 1, {"TEXT 5c4133303132 30"}, {}},
      {"\\A1a120", 1, {"TEXT 5c4131613132 30"}, {}},
      {"\\H20A1F", 1, {"ESC H 20A1F"}, {}},
      {"\\h1ff00", 1, {"ESC H 1FF00"}, {}},
      {"\\Wab\\A10120", 1, {"ESC W ab", "TEXT 5c4131303132 30"}, {}},
      {"\\W1b", 1, {"TEXT 5c573162"}, {}},
      {"\\V41", 1, {"TEXT 41"}, {}},
      {"\\vfe", 1, {"TEXT fe"}, {}},
      {"\\V0A", 1, {"TEXT 5c563041"}, {}},
      {"\\\\", 1, {"TEXT 5c"}, {}},
      {"X\\", 1, {"TEXT 585c"}, {}},
      {"\\q", 1, {"TEXT 5c71"}, {}},
      {"线缆AB", 1, {"TEXT 4142"}, {chinese}},
      {"A\tB\x01"
       "C",
       1,
       {"TEXT 414243"},
       {controls}},
      {"线\t缆\t", 1, {}, {chinese, controls}},
      {"", 1, {}, {}},
  };
  for (const Case& c : cases) {
    CollectingSink sink;
    testing::ScriptedPrompt prompt;
    // The table is written in UTF-8, but SendTextContent reads GBK bytes.
    ASSERT_EQ(SendTextContent(Utf8ToGbk(c.utf8), c.rows, sink, prompt), Sent::Written) << c.utf8;
    Lines want;
    for (const std::string& l : c.want) {
      // Spaces inside the table's hexadecimal only keep it readable.
      if (l.rfind("TEXT ", 0) != 0) {
        want.push_back(l);
        continue;
      }
      // Removes the spaces, so "5c4131303133 30" is compared as one hexadecimal run.
      std::string hex;
      for (char ch : l.substr(5)) {
        if (ch != ' ') hex.push_back(ch);
      }
      want.push_back("TEXT " + hex);
    }
    EXPECT_EQ(Decoded(sink.Bytes()), want) << c.utf8;
    // The messages must come in this order with these texts. A message is expected once per kind,
    // not once per dropped character.
    EXPECT_EQ(prompt.Texts(), c.messages) << c.utf8;
    for (const MessageRequest& m : prompt.messages) {
      EXPECT_EQ(m.icon, MsgIcon::Information);
      EXPECT_EQ(m.caption, "提示信息");
    }
  }
}

TEST(TextContent, StopsAtTheFirstFailedCommand) {
  // Raw text, then the row break: the sink gives up after the first.
  CollectingSink sink;
  // The sink accepts one command and then reports a stop.
  sink.CancelAfter(1);
  testing::ScriptedPrompt prompt;
  // The text "AB" goes out first. The row break fails, so SendTextContent returns Stop and "CD" is
  // never sent.
  EXPECT_EQ(SendTextContent("AB\\nCD", 2, sink, prompt), Sent::Stop);
  EXPECT_EQ(sink.Bytes(), "AB");

  CollectingSink sequence;
  sequence.CancelAfter(1);
  std::string pending = "X";
  // The pending text is sent before the sequence command. When that first send is the last one
  // accepted, the result is Stop and only "X" reaches the sink.
  EXPECT_EQ(SendSequenceCommand(pending, '1', "0120", 'A', sequence), SequenceSent::Stop);
  EXPECT_EQ(sequence.Bytes(), "X");
}

TEST(TextContent, SequenceCommandRefusesWhatIsNotASequence) {
  CollectingSink sink;
  std::string pending = "AB";
  // The refusals shown here: a non-hexadecimal digit for H, a W with four digits, and an A with
  // only three digits after the first. Each of them leaves the pending text alone and sends
  // nothing.
  EXPECT_EQ(SendSequenceCommand(pending, '0', "12G4", 'H', sink), SequenceSent::NotASequence);
  EXPECT_EQ(SendSequenceCommand(pending, '0', "1234", 'W', sink), SequenceSent::NotASequence);
  EXPECT_EQ(SendSequenceCommand(pending, '0', "123", 'A', sink), SequenceSent::NotASequence);
  EXPECT_EQ(pending, "AB");
  EXPECT_EQ(sink.Bytes(), "");
  // A lower-case 'h' is accepted. The pending "AB" is sent first and cleared, then ESC H with the
  // digits in upper case: '2' with "0a1f" gives 20A1F.
  EXPECT_EQ(SendSequenceCommand(pending, '2', "0a1f", 'h', sink), SequenceSent::Written);
  EXPECT_EQ(pending, "");
  EXPECT_EQ(Decoded(sink.Bytes()), (Lines{"TEXT 4142", "ESC H 20A1F"}));
}

TEST(FontReplace, DialogMembersAfterEachButton) {
  struct Case {
    FontReplaceAnswer answer;
    const char* fontUtf8;
    bool all;
    bool full;
  };
  // ReplaceCurrent and ReplaceAll take the font from the chosen row: 0 is 2mm half, 3 is 3mm full,
  // 4 is 6mm half, 5 is 6mm full. Only ReplaceAll sets replaceAll. Closed gives the first row, 3mm
  // full width, whatever the row index.
  const Case cases[] = {
      {{FontReplaceButton::ReplaceCurrent, 4}, "6mm半", false, false},
      {{FontReplaceButton::ReplaceCurrent, 3}, "3mm全", false, true},
      {{FontReplaceButton::ReplaceAll, 0}, "2mm半", true, false},
      {{FontReplaceButton::ReplaceAll, 5}, "6mm全", true, true},
      {{FontReplaceButton::Closed, 0}, "3mm全角", false, true},
  };
  for (const Case& c : cases) {
    const FontReplaceResult r = FontReplaceOutcome(c.answer);
    EXPECT_EQ(r.font, Utf8ToGbk(c.fontUtf8)) << c.fontUtf8;
    EXPECT_EQ(r.replaceAll, c.all) << c.fontUtf8;
    EXPECT_EQ(r.fullWidth, c.full) << c.fontUtf8;
  }
  // The dialog rows end in 角, so a lookup needs that full text: "6mm" alone finds nothing (-1),
  // and a row index past the list gives nullptr.
  EXPECT_STREQ(FontReplaceItem(FONT_REPLACE_FIRST_ROW), "3mm全角");
  EXPECT_EQ(FindFontReplaceItem("6mm半角"), 4);
  EXPECT_EQ(FindFontReplaceItem("6mm"), -1);
  EXPECT_EQ(FontReplaceItem(6), nullptr);
}

TEST(FontReplace, ScreenFontPagesAskOrTakeTheRememberedChoice) {
  LabelPage screenFont = Page("A");
  // A font field in the screen-font form, unlike the fixed "0,Arial,…" form, has no printer size,
  // so the page needs a replacement.
  screenFont[PageColumn::Font] = Utf8ToGbk("134,宋体,12,n,n,n,n");
  auto sizeLines = [](const std::string& bytes) {
    Lines sizes;
    for (const std::string& l : Decoded(bytes)) {
      if (l.rfind("ESC S", 0) == 0) sizes.push_back(l);
    }
    return sizes;
  };

  // This page only: the next one asks again. A dialog closed otherwise gives 3 mm full width.
  {
    ScriptedJobDialog dialog;
    // One answer for each of the two pages. With ReplaceCurrent the memory keeps nothing, so the
    // second page asks again.
    dialog.fontAnswers = {{FontReplaceButton::ReplaceCurrent, 4}, {FontReplaceButton::Closed, 0}};
    FontReplacementMemory memory;
    CollectingSink sink;
    for (int i = 0; i < 2; ++i)
      ASSERT_EQ(SendTextPage(screenFont, memory, sink, dialog), Sent::Written);
    EXPECT_EQ(dialog.fontAsks, 2);
    // 6mm half from the first answer gives ESC S 4. The closed dialog on the second page gives 3mm
    // full, ESC S 3.
    EXPECT_EQ(sizeLines(sink.Bytes()), (Lines{"ESC S 4", "ESC S 3"}));
  }
  // All pages: no more questions, fixed-font pages keep their own size.
  {
    ScriptedJobDialog dialog;
    // One ReplaceAll on row 0, 2mm half, is remembered in memory for the pages that follow.
    dialog.fontAnswers = {{FontReplaceButton::ReplaceAll, 0}};
    FontReplacementMemory memory;
    CollectingSink sink;
    LabelPage fixed = Page("A");
    fixed[PageColumn::Font] = Utf8ToGbk("0,Arial,16,b,6mm全");
    for (const LabelPage* p : {&screenFont, &fixed, &screenFont}) {
      ASSERT_EQ(SendTextPage(*p, memory, sink, dialog), Sent::Written);
    }
    EXPECT_EQ(dialog.fontAsks, 1);
    // The second screen-font page takes the remembered ESC S 0 without asking. The fixed page
    // between them keeps its own 6mm full, ESC S 5.
    EXPECT_EQ(sizeLines(sink.Bytes()), (Lines{"ESC S 0", "ESC S 5", "ESC S 0"}));
  }
}

}  // namespace
}  // namespace kelvora
