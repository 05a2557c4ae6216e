// Undo and redo in the window: the Edit menu's first items, their keys, texts and enabling, the
// toolbar buttons, and an open editor committed before the step is undone.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "support/temp_dir.h"
#include "ui/command_ids.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;

// Fixture for the undo tests. Undo() and Redo() return the frame's own actions, so their enabling,
// text and shortcuts are checked on the objects the menu and the toolbar hold.
class UndoWindowTest : public WindowTest {
 protected:
  QAction* Undo() { return frame->Action(CommandId::EditUndo); }
  QAction* Redo() { return frame->Action(CommandId::EditRedo); }
  // Content text of every page in store order. Comparing these vectors is how the tests see what
  // an undo or redo changed.
  std::vector<std::string> Contents() {
    std::vector<std::string> c;
    for (int i = 0; i < Pages().Count(); ++i) c.push_back(Pages().GetText(i, PageColumn::Content));
    return c;
  }
  // Pages "a", "b", "c", "d", as if opened: nothing to undo, not modified.
  void FourPages() {
    AddPages(4);
    for (int i = 0; i < 4; ++i)
      Pages().SetText(i, PageColumn::Content, std::string(1, char('a' + i)));
    // Clearing the history after the inserts and text edits leaves no step to undo, and clearing
    // the flag makes these four pages the unmodified state that later undos must return to.
    Doc().History().Clear();
    Doc().SetModified(false);
    frame->UpdateActions();
  }
};

TEST_F(UndoWindowTest, EditMenuStartsWithUndoAndRedoDisabledWhileThereIsNoStep) {
  // The Edit menu is taken as the menu bar's second action.
  QMenu* edit = frame->menuBar()->actions().at(1)->menu();
  ASSERT_NE(edit, nullptr);
  const QList<QAction*> items = edit->actions();
  ASSERT_GE(items.size(), 3);
  EXPECT_EQ(items[0], Undo());
  EXPECT_EQ(items[1], Redo());
  EXPECT_TRUE(items[2]->isSeparator());
  // The action text carries the mnemonic right after the name and the shortcut after a tab.
  EXPECT_EQ(Undo()->text().toStdString(), "撤销(&U)\tCtrl+Z");
  EXPECT_EQ(Redo()->text().toStdString(), "重做(&R)\tCtrl+Y");
  EXPECT_EQ(Undo()->statusTip().toStdString(), "撤销最后一步操作");
  EXPECT_EQ(Redo()->statusTip().toStdString(), "重新执行先前已撤销的操作");
  EXPECT_EQ(Undo()->toolTip().toStdString(), "撤销");
  // Redo answers to two key sequences with Ctrl+Y first; a later test presses the second one.
  EXPECT_EQ(Redo()->shortcuts(),
            (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));

  // After 粘贴 on the toolbar, each with a picture.
  const QList<QAction*> buttons = frame->ToolBar()->actions();
  // Layout is checked relative to the paste action, so buttons before it can change freely. The
  // size assertion guards the three indexed lookups after it.
  const qsizetype paste = buttons.indexOf(frame->Action(CommandId::EditPaste));
  ASSERT_GE(paste, 0);
  ASSERT_GT(buttons.size(), paste + 3);
  EXPECT_TRUE(buttons[paste + 1]->isSeparator());
  EXPECT_EQ(buttons[paste + 2], Undo());
  EXPECT_EQ(buttons[paste + 3], Redo());
  EXPECT_FALSE(Undo()->icon().isNull());
  EXPECT_FALSE(Redo()->icon().isNull());

  FourPages();
  EXPECT_FALSE(Undo()->isEnabled());
  EXPECT_FALSE(Redo()->isEnabled());
  // With focus on the list and both actions off, Ctrl+Z and Ctrl+Y must change nothing, ask
  // nothing and leave the document unmodified.
  List().setFocus();
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_TRUE(prompt.messages.empty());
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(UndoWindowTest, KeysUndoAndRedoADeleteAndTheMenuNamesTheStep) {
  FourPages();
  // The Ctrl-click adds page 3 to the selection, so one delete removes "b" and "c". The scripted
  // Yes answers the delete's confirmation.
  ClickCell(1, PageColumn::Content);
  ClickCell(2, PageColumn::Content, Qt::ControlModifier);
  prompt.Answer(MsgAnswer::Yes);
  Key(Qt::Key_Delete);
  ASSERT_EQ(Contents(), (std::vector<std::string>{"a", "d"}));
  EXPECT_TRUE(Undo()->isEnabled());
  EXPECT_FALSE(Redo()->isEnabled());
  // Once a step exists, its name goes between the verb and the mnemonic.
  EXPECT_EQ(Undo()->text().toStdString(), "撤销 删除页面(&U)\tCtrl+Z");
  EXPECT_EQ(Undo()->toolTip().toStdString(), "撤销 删除页面");

  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"a", "b", "c", "d"}));
  // Undo brings back the deleted rows' selection, 1 and 2, and the last row is numbered 4 again.
  EXPECT_EQ(ShownSelection(), (std::vector<int>{1, 2}));  // the list shows the selection back
  EXPECT_EQ(List().Model().index(3, PageColumn::Number).data().toString(), "4");
  EXPECT_FALSE(Undo()->isEnabled());
  EXPECT_TRUE(Redo()->isEnabled());
  EXPECT_EQ(Redo()->text().toStdString(), "重做 删除页面(&R)\tCtrl+Y");

  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"a", "d"}));
  // Trace: redo gives a,d, undo gives a,b,c,d, and then Ctrl+Shift+Z redoes like Ctrl+Y, so the
  // result is a,d again.
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(prompt.messages.size(), 1u);  // the delete's question, and nothing else
}

TEST_F(UndoWindowTest, UndoBackToTheSavedPagesClearsTheModifiedFlag) {
  testing::TempDir dir;
  FourPages();
  List().setFocus();
  // F5 adds one page, as the counts below show: the file is saved with five pages, and a sixth
  // makes the document modified.
  Key(Qt::Key_F5);
  prompt.Choose(dir.File("saved.lab"));
  Key(Qt::Key_S, Qt::ControlModifier);  // untitled: Save asks for a name
  ASSERT_FALSE(Doc().IsModified());
  Key(Qt::Key_F5);
  EXPECT_TRUE(Doc().IsModified());
  // Undoing back to the saved five pages clears the flag. Undoing past them, to four, sets it
  // again, and redoing back to five clears it once more.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(Doc().IsModified());
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(Pages().Count(), 4);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_EQ(Pages().Count(), 5);
}

TEST_F(UndoWindowTest, TheToolbarButtonCommitsTheOpenEditorFirst) {
  FourPages();
  // The toolbar's own widget for the undo action, so the clicks go through the button and not
  // through the action.
  auto* button = qobject_cast<QToolButton*>(frame->ToolBar()->widgetForAction(Undo()));
  ASSERT_NE(button, nullptr);
  ClickCell(1, PageColumn::Content);
  auto* edit = qobject_cast<QLineEdit*>(SecondClick(1, PageColumn::Content));
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, "typed");
  // With fresh pages and no history, the button stays off while typing and turns on only when
  // Return commits the edit.
  EXPECT_FALSE(button->isEnabled());  // typing is no step until it is committed
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(Pages().GetText(1, PageColumn::Content), "typed");
  EXPECT_TRUE(button->isEnabled());

  // Waiting out the double-click interval keeps the next click from pairing with the last click of
  // the first edit.
  WaitPastDoubleClick();
  ClickCell(1, PageColumn::Content);
  edit = qobject_cast<QLineEdit*>(SecondClick(1, PageColumn::Content));
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, "again");
  // The text typed is committed as a step of its own, and that step is the one undone.
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
  // The single click closed the editor, committed "again" as its own step and undid it. The text
  // is back to "typed", and redo names the content edit.
  EXPECT_EQ(List().ActiveEditor(), nullptr);
  EXPECT_EQ(Pages().GetText(1, PageColumn::Content), "typed");
  EXPECT_EQ(Redo()->text().toStdString(), "重做 修改页面内容(&R)\tCtrl+Y");
  // The second click undoes the first edit. The history was cleared by FourPages, so the button
  // turns off and the document is unmodified again.
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(Pages().GetText(1, PageColumn::Content), "b");
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(Doc().IsModified());
}

}  // namespace
}  // namespace kelvora
