// The document's history: the saved point and the modified flag, its limits, New and Open, a
// change made outside any step, and a shortage of memory while recording, undoing or redoing.
#include "document/page_history.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "doc_fixture.h"
#include "doc_state.h"
#include "document/clipboard_block.h"
#include "document/clipboard_commands.h"
#include "document/history_step.h"
#include "document/open_label_file.h"
#include "document/out_of_memory.h"
#include "document/text_import.h"
#include "support/failing_allocation.h"
#include "support/fake_clipboard.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::DocState;
using testing::DocTest;

class HistoryTest : public DocTest {
 protected:
  HistoryTest() {
    AddPages({"a", "b", "c", "d", "e"});
    doc.SetModified(false);
  }
  testing::TempDir dir;
};

// Actions, one letter each: I insert a page, D delete the selected pages, S save, U undo, R redo.
// After each, the modified flag as the user would expect it.
TEST_F(HistoryTest, ModifiedFlagFollowsTheSavedPoint) {
  struct Case {
    const char* actions;
    const char* modified;  // '1' or '0' after each action
  };
  const Case cases[] = {
      {"IIUU", "1110"},         {"IIUURR", "111011"},
      {"ISUR", "1010"},          // saved after the insert: undo leaves it, redo comes back
      {"IISUUURR", "11011110"},  // past the saved point and back (the third U has no step)
      {"IUSR", "1001"},          // saved with the insert undone
      {"ISUI", "1011"},          // a new step after undo: the saved pages cannot come back
      {"ISUIU", "10111"},       {"IDUUSRR", "1110011"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    doc.History().Clear();
    doc.Pages().Clear();
    AddPages({"a", "b", "c"});
    doc.SetModified(false);
    std::string seen;
    for (const char* a = c.actions; *a != '\0'; ++a) {
      switch (*a) {
        case 'I':
          doc.OnInsertPage();
          break;
        case 'D':
          prompt.Answer(MsgAnswer::Yes);
          doc.OnDeleteSelectedPages();
          break;
        case 'S':
          prompt.Choose(dir.File("saved.lab"));
          files.OnFileSaveAs();
          break;
        case 'U':
          doc.OnEditUndo();
          break;
        case 'R':
          doc.OnEditRedo();
          break;
      }
      seen += doc.IsModified() ? '1' : '0';
    }
    EXPECT_EQ(seen, c.modified);
  }
}

TEST_F(HistoryTest, UndoNamesTheStepAndRedoFollows) {
  EXPECT_EQ(doc.UndoText(), "撤销");
  EXPECT_EQ(doc.RedoText(), "重做");
  EXPECT_FALSE(doc.OnUpdateEditUndo());
  Select({1});
  doc.OnMovePageDown();
  prompt.Answer(MsgAnswer::Yes);
  doc.OnDeleteSelectedPages();
  EXPECT_EQ(doc.UndoText(), "撤销 删除页面");
  doc.OnEditUndo();
  EXPECT_EQ(doc.UndoText(), "撤销 下移页面");
  EXPECT_EQ(doc.RedoText(), "重做 删除页面");
  doc.OnEditUndo();
  EXPECT_EQ(doc.RedoText(), "重做 下移页面");
  EXPECT_FALSE(doc.OnUpdateEditUndo());
  EXPECT_TRUE(doc.OnUpdateEditRedo());
  doc.OnEditUndo();  // disabled: does nothing
  EXPECT_EQ(doc.History().RedoCount(), 2u);
}

TEST_F(HistoryTest, KeepsAtMostOneHundredSteps) {
  for (int i = 0; i < 105; ++i) doc.OnInsertPage();
  EXPECT_EQ(doc.History().UndoCount(), 100u);
  while (doc.OnUpdateEditUndo()) doc.OnEditUndo();
  EXPECT_EQ(doc.Pages().Count(), 10);  // five pages and the five oldest inserts stay
  EXPECT_TRUE(doc.IsModified());       // the saved pages are out of reach
  EXPECT_EQ(doc.History().RedoCount(), 100u);
}

TEST_F(HistoryTest, KeepsWithinItsByteBudgetButAlwaysTheNewestStep) {
  // Each delete keeps its page of 4000 bytes.
  doc.Pages().Clear();
  AddPages(std::vector<std::string>(8, std::string(4000, 'x')));
  doc.History().SetLimits(100, 10000);
  for (int i = 0; i < 4; ++i) {
    doc.Pages().SetState(0, true, true);
    prompt.Answer(MsgAnswer::Yes);
    doc.OnDeleteSelectedPages();
  }
  EXPECT_EQ(doc.History().UndoCount(), 2u);
  EXPECT_LE(doc.History().Bytes(), 10000u);
  EXPECT_GT(doc.History().Bytes(), 8000u);

  doc.History().SetLimits(100, 100);  // smaller than any step: the newest one stays
  EXPECT_EQ(doc.History().UndoCount(), 1u);
  doc.OnEditUndo();
  EXPECT_EQ(doc.Pages().Count(), 5);
  // Undone, an insert holds its pages and a delete none: the budget counts what is held now.
  EXPECT_LT(doc.History().Bytes(), 1000u);
}

TEST_F(HistoryTest, NewAndOpenStartAFreshHistory) {
  const std::string lab = dir.File("doc.lab");
  ASSERT_TRUE(WriteLabelFile(doc, lab));
  doc.OnInsertPage();
  doc.OnInsertPage();
  doc.OnEditUndo();
  ASSERT_TRUE(doc.OnUpdateEditUndo() && doc.OnUpdateEditRedo());

  EXPECT_FALSE(files.OpenDocumentFile(dir.File("missing.lab")));  // nothing read: nothing changes
  EXPECT_TRUE(doc.OnUpdateEditUndo() && doc.OnUpdateEditRedo());

  EXPECT_TRUE(files.OpenDocumentFile(lab));
  EXPECT_FALSE(doc.OnUpdateEditUndo() || doc.OnUpdateEditRedo());
  EXPECT_FALSE(doc.IsModified());

  doc.OnInsertPage();
  prompt.Answer(MsgAnswer::No);  // do not save
  files.OnFileNew();
  EXPECT_FALSE(doc.OnUpdateEditUndo() || doc.OnUpdateEditRedo());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.History().Bytes(), 0u);
}

TEST_F(HistoryTest, TheOpenEditorIsCommittedFirst) {
  // The editor's commit is a change of its own: a step, which undo then takes back.
  struct CommitHooks : testing::RecordingHooks {
    LabelDocument* doc = nullptr;
    void CloseEditor(bool keep) override {
      testing::RecordingHooks::CloseEditor(keep);
      HistoryStep step(*doc, HistoryStepKind::EditContent);
      doc->Pages().SetText(0, PageColumn::Content, "typed");
    }
  } commit;
  commit.doc = &doc;
  doc.SetHooks(&commit);
  doc.OnInsertPage();
  commit.editorOpen = true;
  doc.OnEditUndo();
  EXPECT_EQ(commit.calls, (std::vector<std::string>{"close-keep"}));
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Content), "a");
  EXPECT_EQ(doc.UndoName(), "插入页面");
  EXPECT_EQ(doc.RedoName(), "修改页面内容");

  // Redo with an editor open: its commit is a new change, after which nothing can be redone.
  commit.editorOpen = true;
  doc.OnEditRedo();
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Content), "typed");
  EXPECT_FALSE(doc.OnUpdateEditRedo());
  EXPECT_EQ(doc.UndoName(), "修改页面内容");
  doc.SetHooks(&hooks);
}

TEST_F(HistoryTest, AChangeNoStepRecordsEndsTheHistory) {
  doc.OnInsertPage();
  doc.OnInsertPage();
  doc.OnEditUndo();
  doc.Pages().SetText(0, PageColumn::Content, "outside");
  EXPECT_FALSE(doc.OnUpdateEditUndo() || doc.OnUpdateEditRedo());
  // Flags are no change of the pages.
  doc.OnInsertPage();
  doc.Pages().ClearSelection();
  doc.Pages().SetState(2, true, true);
  EXPECT_TRUE(doc.OnUpdateEditUndo());
}

TEST_F(HistoryTest, StepsInsideAStepAreOne) {
  {
    HistoryStep outer(doc, HistoryStepKind::Import);
    doc.OnInsertPage();
    doc.OnInsertPage();
  }
  EXPECT_EQ(doc.History().UndoCount(), 1u);
  EXPECT_EQ(doc.UndoName(), "导入");
  doc.OnEditUndo();
  EXPECT_EQ(doc.Pages().Count(), 5);
}

TEST_F(HistoryTest, ScatteredDeleteAndFocus) {
  Select({0, 2, 4});
  doc.Pages().SetState(2, true, true);
  const DocState before = DocState::Of(doc);
  prompt.Answer(MsgAnswer::Yes);
  doc.OnDeleteSelectedPages();
  const DocState after = DocState::Of(doc);
  EXPECT_EQ(Column(PageColumn::Content), (std::vector<std::string>{"b", "d"}));
  doc.OnEditUndo();
  EXPECT_EQ(DocState::Of(doc), before);
  doc.OnEditRedo();
  EXPECT_EQ(DocState::Of(doc), after);
}

// The clipboard block of new pages with these contents.
std::string BlockOf(const std::vector<std::string>& contents) {
  PageStore store;
  for (const std::string& c : contents) {
    LabelPage p = LabelPage::NewPage();
    p[PageColumn::Content] = c;
    store.InsertPages(store.Count(), {p}, true);
  }
  return EncodeClipboardBlock(store);
}

// A document of three pages, the second selected, and one step already taken.
struct World {
  World() {
    std::vector<LabelPage> pages(3, LabelPage::NewPage());
    for (int i = 0; i < 3; ++i)
      pages[static_cast<size_t>(i)][PageColumn::Content] = std::string(20, char('p' + i));
    doc.Pages().InsertPages(0, pages, false);
    doc.Pages().SetState(1, true, true);
    doc.SetModified(false);
    doc.OnInsertPage();  // at 2
    clipboard.block = BlockOf({"x", "y"});
  }
  testing::ScriptedPrompt prompt;
  IniProfile profile;
  LabelDocument doc{prompt, profile};
  testing::FakeClipboard clipboard;
  ClipboardCommands clip{doc, clipboard};
};

bool Told(const testing::ScriptedPrompt& p, const char* text) {
  const auto texts = p.Texts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// With an allocation failing at each point in turn: the command fails and says so, leaving the
// document and its history as they were; or it is made and recorded as a step; or it is made, the
// history is gone, and the user is told so. Never half a change, never a step that undoes wrong.
// (The questions take their default answer, Yes: a scripted answer would allocate. A question
// whose own text finds no memory ends the command before it has begun.)
TEST(HistoryOutOfMemory, RecordingAStep) {
  testing::TempDir dir;
  const std::string txt = dir.File("lines.txt");
  testing::WriteBytes(txt, "one\ntwo\nthree\n");
  const std::vector<std::pair<const char*, std::function<void(World&)>>> commands = {
      {"insert", [](World& w) { w.doc.OnInsertPage(); }},
      {"delete selected", [](World& w) { w.doc.OnDeleteSelectedPages(); }},
      {"delete all", [](World& w) { w.doc.OnDeleteAllPages(); }},
      {"move up", [](World& w) { w.doc.OnMovePageUp(); }},
      {"cut", [](World& w) { w.clip.OnEditCut(); }},
      {"paste", [](World& w) { w.clip.OnEditPaste(); }},
      {"import", [&](World& w) { ImportPagesFromFile(w.doc, txt); }},
  };
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    std::unique_ptr<World> w;
    DocState before, after;
    {
      World ok;
      before = DocState::Of(ok.doc);
      command(ok);
      after = DocState::Of(ok.doc);
    }
    int failed = 0, recorded = 0, dropped = 0;
    bool escaped = false;
    testing::ForEveryFailingAllocation(
        [&] { w = std::make_unique<World>(); },
        [&] {
          escaped = false;
          try {
            command(*w);
          } catch (const std::bad_alloc&) {
            escaped = true;
          }
        },
        [&] {
          const DocState now = DocState::Of(w->doc);
          if (now == before) {
            ++failed;
            EXPECT_TRUE(escaped || Told(w->prompt, Text(Msg::NoMemory)));
            EXPECT_EQ(w->doc.History().UndoCount(), 1u);
            EXPECT_EQ(w->doc.UndoName(), "插入页面");
            return;
          }
          ASSERT_EQ(now, after) << "half a change";
          EXPECT_FALSE(escaped);
          if (Told(w->prompt, Text(Msg::HistoryDropped))) {
            ++dropped;
            EXPECT_FALSE(w->doc.OnUpdateEditUndo() || w->doc.OnUpdateEditRedo());
            return;
          }
          ++recorded;
          ASSERT_EQ(w->doc.History().UndoCount(), 2u);
          w->doc.OnEditUndo();
          EXPECT_EQ(DocState::Of(w->doc), before);
        });
    EXPECT_GT(dropped, 0);
    EXPECT_GT(failed + recorded, 0);
  }
}

TEST(HistoryOutOfMemory, UndoAndRedo) {
  // All pages, and a scattered selection (pages 1 and 3 of four: taken out and put back in one
  // pass each).
  for (const bool scattered : {false, true}) {
    for (bool redo : {false, true}) {
      SCOPED_TRACE(std::string(redo ? "redo" : "undo") + (scattered ? " scattered" : " all"));
      std::unique_ptr<World> w;
      auto prepare = [&] {
        w = std::make_unique<World>();
        w->prompt.Answer(MsgAnswer::Yes);
        if (scattered) {
          w->doc.Pages().ClearSelection();
          w->doc.Pages().SetState(0, true, false);
          w->doc.Pages().SetState(2, true, true);
          w->doc.OnDeleteSelectedPages();
        } else {
          w->doc.OnDeleteAllPages();
        }
        if (redo) w->doc.OnEditUndo();
      };
      prepare();
      const DocState from = DocState::Of(w->doc);
      redo ? w->doc.OnEditRedo() : w->doc.OnEditUndo();
      const DocState to = DocState::Of(w->doc);
      ASSERT_NE(from, to);
      testing::ForEveryFailingAllocation(
          prepare, [&] { redo ? w->doc.OnEditRedo() : w->doc.OnEditUndo(); },
          [&] {
            const DocState now = DocState::Of(w->doc);
            if (now == to) return;
            ASSERT_EQ(now, from) << "half an undo";
            EXPECT_TRUE(Told(w->prompt, Text(Msg::NoMemory)));
            EXPECT_TRUE(redo ? w->doc.OnUpdateEditRedo() : w->doc.OnUpdateEditUndo());
          });
    }
  }
}

}  // namespace
}  // namespace kelvora
