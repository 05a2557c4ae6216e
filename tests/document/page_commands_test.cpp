/*
 * Exercises the document's page commands on the DocTest fixture, whose helpers add, select and
 * read pages by column: inserting, appending, deleting selected or all pages, and moving a page up
 * or down. Each test checks the page texts, the renumbered Number column, selection and focus, the
 * modified flag, the questions asked and the editor hook calls the command makes.
 */
#include <gtest/gtest.h>

#include "doc_fixture.h"
#include "document/vocabulary.h"

namespace kelvora {
namespace {

using testing::DocTest;
using Strings = std::vector<std::string>;

using PageCommandsTest = DocTest;

TEST_F(PageCommandsTest, InsertIntoEmptyDocument) {
  // An empty document gets its columns set up before the first page, which is numbered 1 and
  // becomes selected and focused.
  doc.OnInsertPage();
  EXPECT_TRUE(doc.Pages().ColumnsAreSetUp());
  ASSERT_EQ(doc.Pages().Count(), 1);
  LabelPage want = LabelPage::NewPage();
  want[PageColumn::Number] = "1";
  EXPECT_EQ(doc.Pages().Page(0).texts, want.texts);
  EXPECT_TRUE(doc.Pages().IsSelected(0));
  EXPECT_TRUE(doc.Pages().IsFocused(0));
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(PageCommandsTest, InsertAfterFirstSelectedCopiesItsFormat) {
  AddPages({"a", "b", "c", "d", "e"});
  doc.Pages().SetText(1, PageColumn::Frame, gbk::FRAME_BOX_TEXT);
  Select({1, 4});
  // The new page goes after the first selected page, row 1, so it lands at 2 with that page's
  // frame; row 1's selection passes to it and the selected page e shifts from 4 to 5.
  doc.OnInsertPage();
  EXPECT_EQ(Column(PageColumn::Content), (Strings{"a", "b", "", "c", "d", "e"}));
  EXPECT_EQ(Column(PageColumn::Number), (Strings{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(doc.Pages().GetText(2, PageColumn::Frame), gbk::FRAME_BOX_TEXT);
  EXPECT_EQ(Selected(), (std::vector<int>{2, 5}));
  EXPECT_TRUE(doc.Pages().IsFocused(2));
}

TEST_F(PageCommandsTest, InsertWithoutSelectionAppendsWithLastFormat) {
  AddPages({"a", "b"});
  doc.Pages().SetText(1, PageColumn::Spacing, gbk::SPACING_WIDE_TEXT);
  hooks.editorOpen = true;
  // With no selection the page is appended with the last page's format, and an open editor is
  // first closed keeping its text.
  doc.OnInsertPage();
  EXPECT_EQ(hooks.calls, Strings{"close-keep"});
  EXPECT_EQ(doc.Pages().GetText(2, PageColumn::Spacing), gbk::SPACING_WIDE_TEXT);
  EXPECT_EQ(doc.Pages().GetText(2, PageColumn::Number), "3");
  EXPECT_EQ(doc.Pages().GetText(2, PageColumn::Content), "");
}

TEST_F(PageCommandsTest, AppendAfterTheLastSelectedPage) {
  AddPages({"a", "b", "c"});
  doc.Pages().SetText(2, PageColumn::Direction, gbk::DIR_VERT_VERT);
  Select({0});
  EXPECT_EQ(doc.OnAppendPage(), -1);  // the first selected page is not the last
  EXPECT_EQ(doc.Pages().Count(), 3);
  EXPECT_FALSE(doc.IsModified());

  doc.Pages().ClearSelection();
  doc.Pages().SetState(2, true, true);
  // Append returns the new row, 3, only when the first selected page is the last one; otherwise it
  // returns -1 and leaves the document unmodified.
  ASSERT_EQ(doc.OnAppendPage(), 3);
  EXPECT_EQ(Column(PageColumn::Content), (Strings{"a", "b", "c", ""}));
  EXPECT_EQ(doc.Pages().GetText(3, PageColumn::Number), "4");
  EXPECT_EQ(doc.Pages().GetText(3, PageColumn::Direction), gbk::DIR_VERT_VERT);
  EXPECT_EQ(Selected(), std::vector<int>{3});
  EXPECT_EQ(doc.Pages().FocusedRow(), 3);
  EXPECT_TRUE(doc.IsModified());

  doc.Pages().ClearSelection();
  EXPECT_EQ(doc.OnAppendPage(), -1);  // nothing selected
}

TEST_F(PageCommandsTest, DeleteSelected) {
  struct Case {
    std::vector<int> selected;
    Strings left;
    std::vector<int> selectedAfter;
  };
  // After a delete, the page that followed the last deleted one is selected: deleting 0 and 2
  // leaves b, d, e with d at row 1.
  const Case cases[] = {
      {{0, 2}, {"b", "d", "e"}, {1}},   // the page after the old third page
      {{4}, {"a", "b", "c", "d"}, {}},  // the last page: nothing follows
      {{1, 2, 3}, {"a", "e"}, {1}},
  };
  for (const auto& c : cases) {
    doc.Pages().Clear();
    prompt.Reset();
    AddPages({"a", "b", "c", "d", "e"});
    for (int r : c.selected) doc.Pages().SetState(r, true, false);
    prompt.Answer(MsgAnswer::Yes);
    doc.OnDeleteSelectedPages();
    EXPECT_EQ(prompt.Texts(), Strings{"确定删除选中页面吗?"});
    EXPECT_EQ(Column(PageColumn::Content), c.left);
    EXPECT_EQ(Selected(), c.selectedAfter);
    Strings numbers;
    for (size_t i = 1; i <= c.left.size(); ++i) numbers.push_back(std::to_string(i));
    EXPECT_EQ(Column(PageColumn::Number), numbers);
  }
}

TEST_F(PageCommandsTest, DeleteAskFirstAndDropTypedText) {
  AddPages({"a", "b"});
  Select({0});
  hooks.editorOpen = true;
  prompt.Answer(MsgAnswer::No);
  doc.OnDeleteSelectedPages();
  // The editor is closed dropping its typed text even though the delete is then refused.
  EXPECT_EQ(hooks.calls, Strings{"close-drop"});
  EXPECT_EQ(doc.Pages().Count(), 2);
  EXPECT_FALSE(doc.IsModified());

  prompt.Reset();
  prompt.Answer(MsgAnswer::No);
  doc.OnDeleteAllPages();
  EXPECT_EQ(prompt.Texts(), Strings{"确定删除所有页面吗?"});
  EXPECT_EQ(doc.Pages().Count(), 2);
  prompt.Answer(MsgAnswer::Yes);
  doc.OnDeleteAllPages();
  EXPECT_EQ(doc.Pages().Count(), 0);
  // Once every page is gone the columns are torn down, as in a document that was never filled.
  EXPECT_FALSE(doc.Pages().ColumnsAreSetUp());
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(PageCommandsTest, DisabledCommandsDoNothing) {
  doc.OnDeleteAllPages();
  doc.OnDeleteSelectedPages();
  doc.OnMovePageUp();
  files.OnFileSave();
  files.OnFileSaveAs();
  // On an empty document each command is disabled: no question, no file dialog and no change.
  EXPECT_TRUE(prompt.messages.empty());
  EXPECT_TRUE(prompt.fileRequests.empty());
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageCommandsTest, MoveEnabling) {
  AddPages({"a", "b", "c"});
  struct Case {
    std::vector<int> selected;
    bool up, down;
  };
  // Up needs one selected page that is not the first, down one that is not the last; two selected
  // pages disable both.
  const Case cases[] = {
      {{}, false, false}, {{0}, false, true},     {{1}, true, true},
      {{2}, true, false}, {{0, 1}, false, false},
  };
  for (const auto& c : cases) {
    doc.Pages().ClearSelection();
    for (int r : c.selected) doc.Pages().SetState(r, true, false);
    EXPECT_EQ(doc.OnUpdateMovePageUp(), c.up);
    EXPECT_EQ(doc.OnUpdateMovePageDown(), c.down);
  }
}

TEST_F(PageCommandsTest, MoveSwapsEverythingButTheNumber) {
  AddPages({"a", "b", "c"});
  doc.Pages().SetText(1, PageColumn::Repeat, "9");
  doc.Pages().SetState(1, true, true);
  doc.OnMovePageUp();
  EXPECT_EQ(Column(PageColumn::Content), (Strings{"b", "a", "c"}));
  // The repeat value 9 travels with page b while the numbers stay in row order.
  EXPECT_EQ(Column(PageColumn::Repeat), (Strings{"9", "1", "1"}));
  EXPECT_EQ(Column(PageColumn::Number), (Strings{"1", "2", "3"}));
  EXPECT_EQ(Selected(), std::vector<int>{0});
  EXPECT_TRUE(doc.Pages().IsFocused(0));
  doc.OnMovePageDown();
  doc.OnMovePageDown();
  EXPECT_EQ(Column(PageColumn::Content), (Strings{"a", "c", "b"}));
  EXPECT_TRUE(doc.IsModified());
}

}  // namespace
}  // namespace kelvora
