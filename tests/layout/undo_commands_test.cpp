// Every command that changes the pages is one step: undo gives back exactly the state before it
// (texts, numbers, selection, focus, columns, modified flag), redo exactly the state after it,
// and so on back and forth.
#include <gtest/gtest.h>

#include <functional>

#include "../document/doc_fixture.h"
#include "../document/doc_state.h"
#include "document/clipboard_block.h"
#include "document/clipboard_commands.h"
#include "document/font_descriptor.h"
#include "document/length_spec.h"
#include "document/open_label_file.h"
#include "document/text_import.h"
#include "document/vocabulary.h"
#include "layout/cell_change.h"
#include "layout/format_commands.h"
#include "layout/table_import.h"
#include "platform/gbk.h"
#include "support/fake_clipboard.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::DocState;

// Each dialog returns a fixed choice, so the format commands always have something to change.
struct Dialogs : FormatDialogs {
  std::optional<ChosenFont> ChooseFont(const std::optional<ChosenFont>&) override {
    return ChosenFont{0, "Liberation Sans", -16, 700, false, false, false};
  }
  std::optional<LengthChoice> ChooseLength(const LengthChoice&) override {
    // A centred length of 22 with margin 1.
    return LengthChoice{LengthAlign::Centre, 30 - 8, 3 - 2};
  }
  std::optional<int> ChooseRepeat(int) override { return 7; }
};

// Every dialog closed with Esc or "关闭", or the font dialog's OK on the font it opened with.
struct ClosedDialogs : FormatDialogs {
  // Handing back the font it opened with acts as OK without a change.
  std::optional<ChosenFont> ChooseFont(const std::optional<ChosenFont>& start) override {
    return start;
  }
  std::optional<LengthChoice> ChooseLength(const LengthChoice&) override { return std::nullopt; }
  std::optional<int> ChooseRepeat(int) override { return std::nullopt; }
};

// One document with all a command may need.
struct World {
  World() {
    // Hooks are set before the pages are inserted.
    doc.SetHooks(&hooks);
    // Five pages in four formats; pages 2 and 4 selected, 4 focused.
    const char* contents[] = {"A1", "B2", "C3", "D4", "E5"};
    std::vector<LabelPage> pages;
    for (const char* c : contents) {
      LabelPage p = LabelPage::NewPage();
      p[PageColumn::Content] = c;
      pages.push_back(p);
    }
    // Pages 1, 3 and 4 each differ from the new-page format in one column, which gives four
    // formats.
    pages[1][PageColumn::Frame] = gbk::FRAME_BOX_TEXT;
    pages[3][PageColumn::Spacing] = gbk::SPACING_WIDE_TEXT;
    pages[4][PageColumn::Direction] = gbk::DIR_VERT_VERT;
    doc.Pages().InsertPages(0, pages, false);
    Select({1, 3}, 3);
  }

  void Select(std::initializer_list<int> rows, int focused) {
    // Each listed row is selected, and only the row equal to focused gets the focus.
    doc.Pages().ClearSelection();
    for (int r : rows) doc.Pages().SetState(r, true, r == focused);
  }

  // Members are built in declaration order, so prompt and profile must come before doc, and doc
  // before format and clip, which take it.
  testing::ScriptedPrompt prompt;
  IniProfile profile;
  testing::RecordingHooks hooks;
  LabelDocument doc{prompt, profile};
  CharMetricsSource metrics{nullptr, 96, 96};
  FormatCommands format{doc, metrics};
  testing::FakeClipboard clipboard;
  ClipboardCommands clip{doc, clipboard};
  Dialogs dialogs;
  testing::TempDir dir;
};

Table WireTable() {
  Table t;
  t.columns = 2;
  t.rows = {{1, {"W1", "X1"}}, {2, {"W2", "X2"}}};
  return t;
}

struct Case {
  const char* name;  // the step's name in the menu
  std::function<void(World&)> prepare;
  std::function<void(World&)> command;
};

void Nothing(World&) {}

// Built once on first use and shared by every run of the loop.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"插入页面", Nothing, [](World& w) { w.doc.OnInsertPage(); }},
      {"插入页面", [](World& w) { w.doc.Pages().ClearSelection(); },
       [](World& w) { w.doc.OnInsertPage(); }},
      // The first page of an empty document sets up the columns; undo takes them away again.
      {"插入页面", [](World& w) { w.doc.Pages().Clear(); }, [](World& w) { w.doc.OnInsertPage(); }},
      {"添加页面", [](World& w) { w.Select({4}, 4); }, [](World& w) { w.doc.OnAppendPage(); }},
      {"删除页面", [](World& w) { w.prompt.Answer(MsgAnswer::Yes); },
       [](World& w) { w.doc.OnDeleteSelectedPages(); }},
      {"删除页面",
       [](World& w) {
         // Every page is selected, so the delete empties the document.
         w.Select({0, 1, 2, 3, 4}, 2);
         w.prompt.Answer(MsgAnswer::Yes);
       },
       [](World& w) { w.doc.OnDeleteSelectedPages(); }},
      {"删除所有页", [](World& w) { w.prompt.Answer(MsgAnswer::Yes); },
       [](World& w) { w.doc.OnDeleteAllPages(); }},
      {"上移页面", [](World& w) { w.Select({3}, 3); }, [](World& w) { w.doc.OnMovePageUp(); }},
      {"下移页面", [](World& w) { w.Select({1}, 1); }, [](World& w) { w.doc.OnMovePageDown(); }},
      {"剪切", Nothing, [](World& w) { w.clip.OnEditCut(); }},
      {"粘贴",
       [](World& w) {
         // Three pages onto two selected ones: both overwritten, the third inserted after them.
         PageStore source;
         for (const char* c : {"P1", "P2", "P3"}) {
           LabelPage p = LabelPage::NewPage();
           p[PageColumn::Content] = c;
           p[PageColumn::Frame] = gbk::FRAME_ROUND_TEXT;
           // Each page is appended at the end, so the source keeps P1, P2, P3 in order.
           source.InsertPages(source.Count(), {p}, true);
         }
         w.clipboard.block = EncodeClipboardBlock(source);
         w.prompt.Answer(MsgAnswer::Yes);
       },
       [](World& w) { w.clip.OnEditPaste(); }},
      {"导入", [](World& w) { testing::WriteBytes(w.dir.File("in.txt"), "L1\nL2\nL3\n"); },
       [](World& w) { ImportPagesFromFile(w.doc, w.dir.File("in.txt")); }},
      {"导入",
       [](World& w) {
         // The current document is written to a label file, so importing it adds copies of its
         // pages.
         ASSERT_TRUE(WriteLabelFile(w.doc, w.dir.File("in.lab")));
         w.Select({0}, 0);
       },
       [](World& w) { ImportPagesFromFile(w.doc, w.dir.File("in.lab")); }},
      {"导入表格", Nothing,
       [](World& w) {
         TableImportOptions o;
         o.templateText = "{A}-{B}";
         ImportTablePages(w.doc, WireTable(), o, w.metrics);
       }},
      {"设置行数", Nothing, [](World& w) { w.format.SetSelectedRows(2); }},
      {"设置方向", Nothing,
       [](World& w) { w.format.SetSelectedDirection(TextDirection::VerticalHorizontal); }},
      {"设置边框", Nothing, [](World& w) { w.format.SetSelectedFrame(FrameShape::Round); }},
      {"设置字间距", Nothing, [](World& w) { w.format.SetSelectedSpacing(CharSpacing::Medium); }},
      {"设置字体", [](World& w) { w.doc.Settings().printMode = PrintMode::Text; },
       [](World& w) { w.format.OnFixedFont(3); }},
      {"设置字体", [](World& w) { w.doc.Settings().printMode = PrintMode::Graphic; },
       [](World& w) { w.format.OnFormatFont(w.dialogs); }},
      {"设置长度", Nothing, [](World& w) { w.format.OnFormatLength(w.dialogs); }},
      {"设置重复次数", Nothing, [](World& w) { w.format.OnFormatRepeat(w.dialogs); }},
      // Refused at the second page: the first page's change is the step.
      {"设置行数",
       [](World& w) {
         // Font 6 with two content rows is what makes setting rows to 2 fail at page 3, after page
         // 1 has already changed.
         w.doc.Pages().SetText(3, PageColumn::Font, FixedFontText(6));
         w.doc.Pages().SetText(3, PageColumn::Content, "AB\\nCD");
       },
       [](World& w) { w.format.SetSelectedRows(2); }},
      {"修改页面内容", Nothing,
       [](World& w) { EditPageCell(w.doc, w.metrics, 2, PageColumn::Content, "new text"); }},
      // Cut to what fits: redo gives the cut text.
      {"修改页面内容", Nothing,
       [](World& w) {
         EditPageCell(w.doc, w.metrics, 2, PageColumn::Content, std::string(90, 'X'));
       }},
      {"修改边框", Nothing,
       [](World& w) {
         EditPageCell(w.doc, w.metrics, 0, PageColumn::Frame, gbk::FRAME_POINTED_TEXT);
       }},
      {"修改重复次数", Nothing,
       [](World& w) { EditPageCell(w.doc, w.metrics, 4, PageColumn::Repeat, "12"); }},
  };
  return cases;
}

TEST(UndoCommands, EachCommandIsOneStepUndoneAndRedoneExactly) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    World w;
    c.prepare(w);
    // Clearing the flag makes before stand for a saved document, so undo must bring the flag back
    // to clear too.
    w.doc.SetModified(false);  // the saved pages
    const DocState before = DocState::Of(w.doc);
    ASSERT_FALSE(w.doc.OnUpdateEditUndo());

    c.command(w);
    DocState after = DocState::Of(w.doc);
    // The prompt's texts are printed on failure, since a refused command usually explains itself
    // there.
    ASSERT_TRUE(after.modified) << ::testing::PrintToString(w.prompt.Texts());
    // The flag is cleared for a moment so the comparison proves that the pages themselves changed,
    // not only the flag.
    after.modified = false;
    ASSERT_NE(after, before) << "the command changed nothing";
    after.modified = true;
    ASSERT_EQ(w.doc.History().UndoCount(), 1u);
    EXPECT_EQ(w.doc.UndoText(), std::string("撤销 ") + c.name);
    EXPECT_FALSE(w.doc.OnUpdateEditRedo());

    // Two rounds check that undo and redo can alternate without drifting from either state.
    for (int round = 0; round < 2; ++round) {
      w.doc.OnEditUndo();
      EXPECT_EQ(DocState::Of(w.doc), before);  // modified flag clear: the saved pages again
      EXPECT_FALSE(w.doc.OnUpdateEditUndo());
      EXPECT_EQ(w.doc.RedoText(), std::string("重做 ") + c.name);
      w.doc.OnEditRedo();
      EXPECT_EQ(DocState::Of(w.doc), after);
      EXPECT_EQ(w.doc.UndoText(), std::string("撤销 ") + c.name);
    }
  }
}

TEST(UndoCommands, WhatChangesNothingIsNoStep) {
  const std::vector<Case> cases = {
      {"delete refused", [](World& w) { w.prompt.Answer(MsgAnswer::No); },
       [](World& w) { w.doc.OnDeleteSelectedPages(); }},
      {"format refused at the first page",
       [](World& w) {
         w.doc.Pages().SetText(1, PageColumn::Font, FixedFontText(6));
         w.doc.Pages().SetText(1, PageColumn::Content, "AB\\nCD");
       },
       [](World& w) { w.format.SetSelectedRows(2); }},
      {"edit refused",
       [](World& w) {
         w.doc.Pages().SetText(0, PageColumn::Content, "AB\\nCD");
         w.doc.Pages().SetText(0, PageColumn::Rows, "2");
       },
       [](World& w) { EditPageCell(w.doc, w.metrics, 0, PageColumn::Font, FixedFontText(6)); }},
      {"edit with the same text", Nothing,
       [](World& w) { EditPageCell(w.doc, w.metrics, 0, PageColumn::Content, "A1"); }},
      {"print settings", Nothing, [](World& w) { w.doc.Settings().printMode = PrintMode::Text; }},
      {"copy", Nothing, [](World& w) { w.clip.OnEditCopy(); }},
      {"length dialog closed", Nothing,
       [](World& w) {
         ClosedDialogs closed;
         w.format.OnFormatLength(closed);
       }},
      {"repeat dialog closed", Nothing,
       [](World& w) {
         ClosedDialogs closed;
         w.format.OnFormatRepeat(closed);
       }},
      {"font dialog's OK without a change",
       [](World& w) { w.doc.Settings().printMode = PrintMode::Graphic; },
       [](World& w) {
         ClosedDialogs unchanged;
         w.format.OnFormatFont(unchanged);
       }},
      {"a frame the selected pages have already",
       [](World& w) { w.doc.Pages().SetText(3, PageColumn::Frame, gbk::FRAME_BOX_TEXT); },
       [](World& w) { w.format.SetSelectedFrame(FrameShape::Square); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    c.prepare(w);
    // A prior step gives the history something to compare against: a command that changes nothing
    // must leave this step on top, with nothing added.
    EditPageCell(w.doc, w.metrics, 4, PageColumn::Repeat, "3");  // one step before
    const DocState before = DocState::Of(w.doc);
    c.command(w);
    EXPECT_EQ(w.doc.History().UndoCount(), 1u);
    EXPECT_EQ(w.doc.UndoName(), "修改重复次数");
    // A refusal leaves no partial change behind.
    EXPECT_EQ(DocState::Of(w.doc), before);
  }
}

}  // namespace
}  // namespace kelvora
