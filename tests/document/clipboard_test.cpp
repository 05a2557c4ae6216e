/*
 * Tests the block that carries label pages on the clipboard and the Cut, Copy and Paste commands.
 * The ClipboardBlock tests check the layout directly: CR LF, a two-byte big-endian length, a body
 * of CR LF-ended fields, and an optional closing zero byte. They also check the plain text written
 * beside the block. The ClipboardCmds tests start from five pages, p1 to p5 in rows 0 to 4, on a
 * FakeClipboard. They run the commands and read back the columns, the selection, the prompts and
 * the modified flag. Prompt answers are queued before the command that asks.
 */
#include "doc_fixture.h"
#include "document/clipboard_block.h"
#include "document/clipboard_commands.h"
#include "document/vocabulary.h"
#include "platform/gbk.h"
#include "support/fake_clipboard.h"

namespace kelvora {
namespace {

using testing::DocTest;
using testing::FakeClipboard;
using Lines = std::vector<std::string>;

// The question a paste asks when the clipboard holds more pages than are selected. It is compared
// as is with the prompt's text.
constexpr char kInsertRest[] = "剪切板上页面数大于选中的页面数，插入多出的页面吗?";

// Every field of a block body ends in CR LF, the last one included.
std::string Field(std::string_view s) { return std::string(s) + "\r\n"; }

// One page gives eight fields: its content, the column defaults, and "1" twice. The page number is
// not among them.
TEST(ClipboardBlock, OneNewPage) {
  PageStore pages;
  LabelPage p = LabelPage::NewPage();
  p[PageColumn::Content] = "A1";
  pages.InsertPages(0, {p}, true);

  const std::string body = Field("A1") + Field(gbk::DEFAULT_FONT) + Field("1") +
                           Field(gbk::DIR_HORZ_HORZ) + Field(gbk::FRAME_NONE_TEXT) +
                           Field(gbk::SPACING_NARROW_TEXT) + Field(gbk::LENGTH_AUTO_TEXT) +
                           Field("1");
  // 54 bytes, so the length bytes are 0x00 and 0x36, which is 54.
  ASSERT_EQ(body.size(), 54u);
  EXPECT_EQ(EncodeClipboardBlock(pages), std::string("\r\n\x00\x36", 4) + body + '\0');
  EXPECT_EQ(ClipboardBlockBody(EncodeClipboardBlock(pages)), body);
}

// A block is accepted only when its length equals the bytes that follow, with or without one
// closing zero byte. A shorter length is refused rather than taken as a prefix.
TEST(ClipboardBlock, BodyOfReceivedData) {
  const std::string big(70000, 'x');
  struct Case {
    const char* name;
    std::string data;
    std::optional<std::string> body;
  };
  const Case cases[] = {
      {"not CR LF", "A1\r\n", std::nullopt},
      {"empty", "", std::nullopt},
      {"CR LF alone", "\r\n", std::nullopt},
      {"exact, with the closing zero byte",
       std::string("\r\n\x00\x02"
                   "ab\0",
                   7),
       "ab"},
      {"exact, without the zero byte",
       std::string("\r\n\x00\x02"
                   "ab",
                   6),
       "ab"},
      {"empty body", std::string("\r\n\x00\x00\x00", 5), ""},
      {"length beyond the data",
       std::string("\r\n\x01\x00"
                   "ab",
                   6),
       std::nullopt},
      {"length shorter than the data",
       std::string("\r\n\x00\x02"
                   "abcd",
                   8),
       std::nullopt},
      {"text of another program", "\r\nhello", std::nullopt},
      {"text that starts with CR LF", "\r\nhello world\r\n", std::nullopt},
      {"wrapped length of a large body",
       std::string("\r\n") + char((70000 >> 8) & 0xFF) + char(70000 & 0xFF) + big + '\0', big},
  };
  // A case's name goes into each failure message, since all cases share one test.
  for (const Case& c : cases) {
    auto body = ClipboardBlockBody(c.data);
    ASSERT_EQ(body.has_value(), c.body.has_value()) << c.name;
    if (body) {
      EXPECT_EQ(std::string(*body), *c.body) << c.name;
    }
  }
}

// A field ends at CR, and the byte after the CR is skipped whatever it is. So "cd\rX" gives "cd",
// the X is dropped, and "ef\r" remains as 3 unread bytes. A reader at its end returns "", and text
// without any CR is returned whole as one field.
TEST(ClipboardBlock, Fields) {
  ClipboardFieldReader in("ab\r\ncd\rXef\r");
  EXPECT_EQ(in.Next(), "ab");
  EXPECT_EQ(in.Next(), "cd");  // CR and whatever byte follows it
  EXPECT_EQ(in.Unread(), 3u);
  EXPECT_EQ(in.Next(), "ef");
  EXPECT_EQ(in.Unread(), 0u);
  EXPECT_EQ(in.Next(), "");
  ClipboardFieldReader tail("last");
  EXPECT_EQ(tail.Next(), "last");
  EXPECT_EQ(tail.Next(), "");
}

// One line per page, where an empty page gives an empty line. Content held in GBK comes out
// matching the UTF-8 literal.
TEST(ClipboardBlock, PlainTextForOtherPrograms) {
  PageStore pages;
  LabelPage a = LabelPage::NewPage(), b = LabelPage::NewPage(), c = LabelPage::NewPage();
  a[PageColumn::Content] = Utf8ToGbk("标签");
  c[PageColumn::Content] = "C";
  pages.InsertPages(0, {a, b, c}, true);
  EXPECT_EQ(ClipboardPlainText(pages), "标签\n\nC\n");
}

// Records what the in-place text editor was asked to do.
struct FakeEditor : EditorClipboardHook {
  // Both default to true, so a hooked editor takes the commands until a test clears them.
  bool focus = true;
  bool selection = true;
  Lines calls;
  bool HasFocus() const override { return focus; }
  bool HasSelection() const override { return selection; }
  void Cut() override { calls.push_back("cut"); }
  void Copy() override { calls.push_back("copy"); }
  void Paste() override { calls.push_back("paste"); }
};

// clipboard is declared before cmds, so it exists when cmds is built with it.
class ClipboardCmds : public DocTest {
 protected:
  ClipboardCmds() { AddPages({"p1", "p2", "p3", "p4", "p5"}); }

  // Select adds to the selection, so it is cleared first.
  void SelectOnly(std::initializer_list<int> rows) {
    doc.Pages().ClearSelection();
    Select(rows);
  }

  FakeClipboard clipboard;
  ClipboardCommands cmds{doc, clipboard};
};

// Two pages are pasted onto row 0. With Yes, p2 overwrites row 0 and p4 is inserted after it,
// giving p2, p4, p2, p3, p4, p5 renumbered 1 to 6. Each pasted page keeps its own frame. Copy
// alone leaves the document unmodified.
TEST_F(ClipboardCmds, CopyTwoPastedOntoOneInsertsTheRest) {
  doc.Pages().SetText(3, PageColumn::Frame, gbk::FRAME_BOX_TEXT);
  SelectOnly({1, 3});
  cmds.OnEditCopy();
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(clipboard.plain, "p2\np4\n");

  SelectOnly({0});
  prompt.Answer(MsgAnswer::Yes);
  cmds.OnEditPaste();
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].text, kInsertRest);
  EXPECT_EQ(prompt.messages[0].caption, "提示信息");
  EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Question);
  EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNo);

  EXPECT_EQ(Column(PageColumn::Content), (Lines{"p2", "p4", "p2", "p3", "p4", "p5"}));
  EXPECT_EQ(Column(PageColumn::Number), (Lines{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(doc.Pages().GetText(1, PageColumn::Frame), gbk::FRAME_BOX_TEXT);
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Frame), gbk::FRAME_NONE_TEXT);
  EXPECT_EQ(Selected(), (std::vector<int>{0}));
  EXPECT_TRUE(doc.IsModified());
}

// With No, only the first clipboard page overwrites the one selected row, and the rest is dropped.
TEST_F(ClipboardCmds, NoToTheQuestionKeepsTheOverwrittenPages) {
  SelectOnly({1, 3});
  cmds.OnEditCopy();
  SelectOnly({4});
  prompt.Answer(MsgAnswer::No);
  cmds.OnEditPaste();
  EXPECT_EQ(prompt.Texts(), (Lines{kInsertRest}));
  EXPECT_EQ(Column(PageColumn::Content), (Lines{"p1", "p2", "p3", "p4", "p2"}));
  EXPECT_TRUE(doc.IsModified());
}

// With fewer clipboard pages than selected rows, nothing is asked, and rows 3 and 4 keep their
// pages.
TEST_F(ClipboardCmds, OnePageOntoThreeOverwritesOnlyTheFirst) {
  SelectOnly({0});
  cmds.OnEditCopy();
  SelectOnly({2, 3, 4});
  cmds.OnEditPaste();
  EXPECT_TRUE(prompt.messages.empty());
  EXPECT_EQ(Column(PageColumn::Content), (Lines{"p1", "p2", "p1", "p4", "p5"}));
  EXPECT_EQ(Column(PageColumn::Number), (Lines{"1", "2", "3", "4", "5"}));
}

// The copied middle page has empty content, so the paste stops there. Row 3 gets p1, row 4 keeps
// p5 and its repeat of 9, and there is no question about the third page.
TEST_F(ClipboardCmds, EmptyContentEndsThePaste) {
  doc.Pages().SetText(1, PageColumn::Content, "");
  SelectOnly({0, 1, 2});
  cmds.OnEditCopy();
  doc.Pages().SetText(4, PageColumn::Repeat, "9");
  SelectOnly({3, 4});
  cmds.OnEditPaste();
  EXPECT_TRUE(prompt.messages.empty());
  EXPECT_EQ(Column(PageColumn::Content), (Lines{"p1", "", "p3", "p1", "p5"}));
  EXPECT_EQ(doc.Pages().GetText(4, PageColumn::Repeat), "9");
  EXPECT_TRUE(doc.IsModified());
}

// The fields that exist are set: row 0 gets the number "1" and eight fields, and row 1 gets only
// its content. Its font is still the default.
TEST_F(ClipboardCmds, DamagedBlockSetsWhatItHolds) {
  // A block cut short in the middle of its second page: page 1 whole, page 2 its content only.
  const std::string body = Field("X") + Field("f") + Field("2") + Field("d") + Field("fr") +
                           Field("s") + Field("l") + Field("3") + Field("Y");
  // The length is written by hand from the body's size, with no closing zero, which the
  // received-data cases accept.
  clipboard.block = std::string("\r\n") + char(body.size() >> 8) + char(body.size()) + body;
  SelectOnly({0, 1});
  cmds.OnEditPaste();
  EXPECT_EQ(doc.Pages().Page(0).texts,
            (std::array<std::string, 9>{"1", "X", "f", "2", "d", "fr", "s", "l", "3"}));
  EXPECT_EQ(doc.Pages().GetText(1, PageColumn::Content), "Y");
  EXPECT_EQ(doc.Pages().GetText(1, PageColumn::Font), gbk::DEFAULT_FONT);
}

// Paste stays enabled for any text. Refusing it then shows an information message and changes
// nothing.
TEST_F(ClipboardCmds, TextOfAnotherProgramIsRefused) {
  // Plain text is pages only when its length field describes exactly the bytes that follow.
  for (const char* text : {"hello", "\r\nhello world\r\n", "\r\n"}) {
    prompt.messages.clear();
    clipboard.SetText(text);
    SelectOnly({0});
    ASSERT_TRUE(cmds.OnUpdateEditPaste());
    cmds.OnEditPaste();
    ASSERT_EQ(prompt.messages.size(), 1u) << text;
    EXPECT_EQ(prompt.messages[0].text, "剪切板上数据格式错误！");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(Column(PageColumn::Content), (Lines{"p1", "p2", "p3", "p4", "p5"}));
    EXPECT_FALSE(doc.IsModified());
  }
}

// Cut removes rows 1 and 3, renumbers the rest and clears the selection. The clipboard then holds
// p2 and p4 for the paste with Yes.
TEST_F(ClipboardCmds, CutDeletesAndRenumbers) {
  SelectOnly({1, 3});
  cmds.OnEditCut();
  EXPECT_EQ(Column(PageColumn::Content), (Lines{"p1", "p3", "p5"}));
  EXPECT_EQ(Column(PageColumn::Number), (Lines{"1", "2", "3"}));
  EXPECT_TRUE(Selected().empty());
  EXPECT_TRUE(doc.IsModified());

  SelectOnly({0});
  prompt.Answer(MsgAnswer::Yes);
  cmds.OnEditPaste();
  EXPECT_EQ(Column(PageColumn::Content), (Lines{"p2", "p4", "p3", "p5"}));
}

// An emptied store must still have its columns set up. The cut page still reaches the clipboard.
TEST_F(ClipboardCmds, CutOfTheOnlyPage) {
  doc.Pages().Clear();
  AddPages({"only"});
  Select({0});
  cmds.OnEditCut();
  EXPECT_TRUE(doc.Pages().Empty());
  EXPECT_TRUE(doc.Pages().ColumnsAreSetUp());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(clipboard.plain, "only\n");
}

// If the clipboard cannot be opened, cut and copy change nothing, and paste is disabled.
TEST_F(ClipboardCmds, ClipboardThatCannotBeOpened) {
  clipboard.canOpen = false;
  SelectOnly({1});
  cmds.OnEditCut();
  cmds.OnEditCopy();
  EXPECT_EQ(doc.Pages().Count(), 5);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(cmds.OnUpdateEditPaste());
}

// Each Select adds one row, so all 2000 rows are selected. A paste onto one page with Yes then
// puts back all of them, numbered 1 to 2000.
TEST_F(ClipboardCmds, LargeCopyPastesWhole) {
  // 2000 pages make a body above 64 KiB, whose length field wraps.
  doc.Pages().Clear();
  std::vector<std::string> many;
  for (int i = 0; i < 2000; ++i) many.push_back("page-" + std::to_string(i));
  AddPages(many);
  for (int i = 0; i < 2000; ++i) Select({i});
  cmds.OnEditCopy();
  ASSERT_GT(clipboard.block->size(), 70000u);

  doc.Pages().Clear();
  AddPages({"target"});
  Select({0});
  prompt.Answer(MsgAnswer::Yes);
  cmds.OnEditPaste();
  EXPECT_EQ(Column(PageColumn::Content), many);
  EXPECT_EQ(doc.Pages().GetText(1999, PageColumn::Number), "2000");
}

// From these cases: cut and copy need a selected page, and when the editor has focus they also
// need its selection. Paste needs a selected page and text on the clipboard, but no editor
// selection.
TEST_F(ClipboardCmds, EnablingRules) {
  FakeEditor editor;
  cmds.SetEditorHook(&editor);
  struct Case {
    const char* name;
    bool selected, focus, selection, clipboardText;
    bool cutCopy, paste;
  };
  const Case cases[] = {
      {"nothing selected", false, false, false, true, false, false},
      {"page selected", true, false, false, true, true, true},
      {"empty clipboard", true, false, false, false, true, false},
      {"editor without selection", true, true, false, true, false, true},
      {"editor with selection", true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    doc.Pages().ClearSelection();
    if (c.selected) Select({2});
    editor.focus = c.focus;
    editor.selection = c.selection;
    // Both forms are cleared, so only the case's text decides the paste rule.
    clipboard.block.reset();
    clipboard.plain.reset();
    if (c.clipboardText) clipboard.SetText("x");
    EXPECT_EQ(cmds.OnUpdateEditCut(), c.cutCopy) << c.name;
    EXPECT_EQ(cmds.OnUpdateEditCopy(), c.cutCopy) << c.name;
    EXPECT_EQ(cmds.OnUpdateEditPaste(), c.paste) << c.name;
  }
  // Disabled commands do nothing.
  doc.Pages().ClearSelection();
  // With no page selected and the editor unfocused, every command is disabled, and calling it
  // anyway changes nothing.
  clipboard.SetText("x");
  editor.focus = false;
  cmds.OnEditCut();
  cmds.OnEditPaste();
  EXPECT_EQ(doc.Pages().Count(), 5);
  EXPECT_TRUE(prompt.messages.empty());
  EXPECT_FALSE(doc.IsModified());
}

// A focused editor with a selection takes all three commands. The pages, the clipboard text and
// the modified flag are left alone.
TEST_F(ClipboardCmds, EditorWithFocusTakesTheCommands) {
  FakeEditor editor;
  cmds.SetEditorHook(&editor);
  SelectOnly({0});
  clipboard.SetText("x");
  cmds.OnEditCut();
  cmds.OnEditCopy();
  cmds.OnEditPaste();
  EXPECT_EQ(editor.calls, (Lines{"cut", "copy", "paste"}));
  EXPECT_EQ(doc.Pages().Count(), 5);
  EXPECT_EQ(clipboard.plain, "x");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(prompt.messages.empty());
}

// The open editor is closed keeping its text before the paste, so the pasted p1 is not overwritten
// by the editor.
TEST_F(ClipboardCmds, OpenDropDownEditorCommitsBeforeThePaste) {
  SelectOnly({0});
  cmds.OnEditCopy();
  hooks.editorOpen = true;
  SelectOnly({1});
  cmds.OnEditPaste();
  EXPECT_EQ(hooks.calls, (Lines{"close-keep"}));
  EXPECT_EQ(doc.Pages().GetText(1, PageColumn::Content), "p1");
}

}  // namespace
}  // namespace kelvora
