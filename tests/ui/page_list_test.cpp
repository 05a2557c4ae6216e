#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <functional>

#include "document/open_label_file.h"
#include "document/vocabulary.h"
#include "support/temp_dir.h"
#include "ui/command_ids.h"
#include "ui/page_edit.h"
#include "ui/row_icons.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;
using PageListTest = WindowTest;

TEST_F(PageListTest, FirstClickSelectsSecondClickOpensTheCellsEditor) {
  AddPages(2);
  ClickCell(1, PageColumn::Frame);
  EXPECT_TRUE(Pages().IsSelected(1));
  EXPECT_TRUE(Pages().IsFocused(1));
  EXPECT_EQ(List().ActiveEditor(), nullptr);

  // Font and length have no editor; a second click there does nothing.
  ClickCell(1, PageColumn::Font);
  WaitPastDoubleClick();
  EXPECT_EQ(List().ActiveEditor(), nullptr);

  auto* combo = qobject_cast<QComboBox*>(SecondClick(1, PageColumn::Frame));
  ASSERT_NE(combo, nullptr);
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  EXPECT_EQ(items, (QStringList{"无", "方框", "圆框", "尖框", "左尖框", "右尖框"}));
  EXPECT_EQ(combo->currentText().toStdString(), "无");

  // Picking 圆框: the cell is written and the page checked (it fits: no message).
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Return);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(Pages().GetText(1, PageColumn::Frame), gbk::FRAME_ROUND_TEXT);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(PageListTest, RepeatListHoldsOneToHundred) {
  AddPages(1);
  Doc().SetModified(false);
  ClickCell(0, PageColumn::Repeat);
  auto* combo = qobject_cast<QComboBox*>(SecondClick(0, PageColumn::Repeat));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 100);
  EXPECT_EQ(combo->itemText(99), "100");
  QTest::keyClick(combo, Qt::Key_Escape);  // cancelled: nothing changes
  QApplication::processEvents();
  EXPECT_EQ(Pages().GetText(0, PageColumn::Repeat), "1");
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(PageListTest, EnterOnTheLastPageAppendsAndEdits) {
  AddPages(2);
  Pages().SetText(1, PageColumn::Spacing, gbk::SPACING_WIDE_TEXT);
  ClickCell(1, PageColumn::Content);
  Doc().SetModified(false);
  List().setFocus();
  Key(Qt::Key_Return);
  ASSERT_EQ(Pages().Count(), 3);
  EXPECT_EQ(Pages().GetText(2, PageColumn::Number), "3");
  EXPECT_EQ(Pages().GetText(2, PageColumn::Spacing), gbk::SPACING_WIDE_TEXT);
  EXPECT_TRUE(Pages().IsSelected(2));
  EXPECT_FALSE(Pages().IsSelected(1));
  EXPECT_TRUE(Doc().IsModified());
  auto* edit = qobject_cast<QLineEdit*>(List().ActiveEditor());
  ASSERT_NE(edit, nullptr);

  // Typing, with Delete working inside the text instead of deleting pages.
  Type(edit, QString::fromUtf8("标签A1X"));
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Pages().Count(), 3);
  EXPECT_EQ(Pages().GetText(2, PageColumn::Content),
            "\xc7\xa9"
            "A1");  // 签A1
  EXPECT_EQ(List().ActiveEditor(), nullptr);

  // Enter on another selected page opens its text box; with nothing selected nothing happens.
  ClickCell(0, PageColumn::Content);
  List().setFocus();
  Key(Qt::Key_Return);
  ASSERT_NE(qobject_cast<QLineEdit*>(List().ActiveEditor()), nullptr);
  QTest::keyClick(List().ActiveEditor(), Qt::Key_Escape);
  QApplication::processEvents();
  Pages().ClearSelection();
  Key(Qt::Key_Return);
  EXPECT_EQ(List().ActiveEditor(), nullptr);
  EXPECT_EQ(Pages().Count(), 3);
}

TEST_F(PageListTest, TooLongTextIsCutWithItsMessage) {
  AddPages(1);
  ClickCell(0, PageColumn::Content);
  auto* edit = qobject_cast<QLineEdit*>(SecondClick(0, PageColumn::Content));
  ASSERT_NE(edit, nullptr);
  const int before = edit->width();
  QTest::keyClicks(edit, QString(60, 'X'));
  EXPECT_GT(edit->width(), before);  // the box grows with its text
  EXPECT_LE(edit->geometry().right(), List().viewport()->width());
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(Pages().GetText(0, PageColumn::Content), std::string(48, 'X'));
  EXPECT_EQ(prompt.Texts(),
            std::vector<std::string>{"页面数据长度超过打印机限定长度，丢掉多出部分！"});
}

TEST_F(PageListTest, RefusedFormatChangeIsUndone) {
  AddPages(1);
  Pages().SetText(0, PageColumn::Content, std::string(47, 'X'));
  ClickCell(0, PageColumn::Spacing);
  auto* combo = qobject_cast<QComboBox*>(SecondClick(0, PageColumn::Spacing));
  ASSERT_NE(combo, nullptr);
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Return);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(Pages().GetText(0, PageColumn::Spacing), gbk::SPACING_NARROW_TEXT);
  EXPECT_EQ(prompt.Texts(),
            std::vector<std::string>{"页面数据超出打印机可打印的区域，格式修改取消！"});
}

TEST_F(PageListTest, CommandsCloseTheEditorFirst) {
  AddPages(2);
  ClickCell(0, PageColumn::Content);
  auto* edit = qobject_cast<QLineEdit*>(SecondClick(0, PageColumn::Content));
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "typed");
  Key(Qt::Key_F5);  // Insert page commits the text first
  QApplication::processEvents();
  EXPECT_EQ(Pages().GetText(0, PageColumn::Content), "typed");
  EXPECT_EQ(Pages().Count(), 3);
}

TEST_F(PageListTest, EmptyDocumentShowsTheHint) {
  const QImage img = List().viewport()->grab().toImage();
  int red = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) red += img.pixelColor(x, y) == QColor(255, 0, 0);
  }
  EXPECT_GT(red, 20);
  EXPECT_EQ(List().Model().columnCount(), 0);  // no column headers either
  AddPages(1);
  EXPECT_EQ(List().Model().columnCount(), PAGE_COLUMN_COUNT);
  // The page text takes the width the other columns leave.
  int total = 0;
  for (int c = 0; c < PAGE_COLUMN_COUNT; ++c) total += List().columnWidth(c);
  EXPECT_EQ(total, List().viewport()->width());
  EXPECT_GT(List().columnWidth(PageColumn::Content), 100);
}

TEST_F(PageListTest, SelectionStaysInStepWhenTheLastPageGoes) {
  struct Case {
    const char* name;
    std::function<void()> removeIt;
  };
  const std::vector<Case> cases = {
      {"cut", [this] { Key(Qt::Key_X, Qt::ControlModifier); }},
      {"delete",
       [this] {
         prompt.Answer(MsgAnswer::Yes);
         Key(Qt::Key_Delete);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    List().setFocus();
    Key(Qt::Key_F5);
    ASSERT_EQ(Pages().Count(), 1);
    c.removeIt();
    ASSERT_EQ(Pages().Count(), 0);
    EXPECT_EQ(Pages().SelectedCount(), 0);
    EXPECT_TRUE(ShownSelection().empty());
    EXPECT_FALSE(frame->Action(CommandId::EditCut)->isEnabled());
    EXPECT_FALSE(frame->Action(CommandId::EditCopy)->isEnabled());
    // Copy with no page leaves the clipboard alone.
    QGuiApplication::clipboard()->setText("kept");
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");

    // The next page is selected in the list and for the commands alike, and only it.
    Key(Qt::Key_F5);
    EXPECT_EQ(StoreSelection(), std::vector<int>{0});
    EXPECT_EQ(ShownSelection(), std::vector<int>{0});
    for (CommandId id : {CommandId::EditCut, CommandId::EditCopy, CommandId::DeleteSelectedPages}) {
      EXPECT_TRUE(frame->Action(id)->isEnabled()) << frame->Action(id)->objectName().toStdString();
    }
    Key(Qt::Key_F5);
    EXPECT_EQ(StoreSelection(), std::vector<int>{1});
    EXPECT_EQ(ShownSelection(), std::vector<int>{1});
    EXPECT_EQ(List().currentIndex().row(), 1);

    Pages().Clear();
    Doc().SetModified(false);
  }
}

TEST_F(PageListTest, PickOnlyListOpensFromItsArrowAndAltDown) {
  AddPages(1);
  ClickCell(0, PageColumn::Frame);
  auto* combo = qobject_cast<QComboBox*>(SecondClick(0, PageColumn::Frame));
  ASSERT_NE(combo, nullptr);

  // Alt+Down opens the list; the editor stays; an entry picked from the list is written.
  QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }));
  EXPECT_EQ(List().ActiveEditor(), combo);
  QTest::keyClick(combo->view(), Qt::Key_Down);
  QTest::keyClick(combo->view(), Qt::Key_Down);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Pages().GetText(0, PageColumn::Frame), gbk::FRAME_ROUND_TEXT);
  EXPECT_EQ(List().ActiveEditor(), nullptr);
  EXPECT_EQ(frame->focusWidget(), &List());

  // A click on its arrow opens it too; dismissing the list ends the edit with nothing changed.
  combo = qobject_cast<QComboBox*>(SecondClick(0, PageColumn::Frame));
  ASSERT_NE(combo, nullptr);
  Doc().SetModified(false);
  QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 4, combo->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }));
  EXPECT_EQ(List().ActiveEditor(), combo);
  QTest::keyClick(combo->view(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(List().ActiveEditor(), nullptr);
  EXPECT_EQ(Pages().GetText(0, PageColumn::Frame), gbk::FRAME_ROUND_TEXT);
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(PageListTest, AClickOnAnotherPageBeforeTheEditorOpensCancelsIt) {
  AddPages(2);
  ClickCell(0, PageColumn::Content);
  ClickCell(0, PageColumn::Content);  // a second click: the editor waits for a double-click
  ClickCell(1, PageColumn::Content);  // a first click elsewhere
  WaitPastDoubleClick();
  EXPECT_EQ(List().ActiveEditor(), nullptr);
  EXPECT_EQ(StoreSelection(), std::vector<int>{1});
}

TEST_F(PageListTest, ListWithoutAPickedEntryKeepsTheCell) {
  AddPages(1);
  Pages().SetText(0, PageColumn::Rows, "3");  // a value the list does not offer
  Doc().SetModified(false);
  ClickCell(0, PageColumn::Rows);
  auto* combo = qobject_cast<QComboBox*>(SecondClick(0, PageColumn::Rows));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentIndex(), -1);
  List().setFocus();  // focus moves away: the edit ends
  QApplication::processEvents();
  EXPECT_EQ(List().ActiveEditor(), nullptr);
  EXPECT_EQ(Pages().GetText(0, PageColumn::Rows), "3");
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(PageListTest, CtrlClickTogglesAndShiftClickExtendsFromTheFocusedPage) {
  AddPages(5);
  ClickCell(1, PageColumn::Content);
  ClickCell(3, PageColumn::Content, Qt::ControlModifier);
  EXPECT_EQ(StoreSelection(), (std::vector<int>{1, 3}));
  ClickCell(1, PageColumn::Content, Qt::ControlModifier);
  EXPECT_EQ(StoreSelection(), std::vector<int>{3});
  EXPECT_EQ(Pages().FocusedRow(), 1);
  WaitPastDoubleClick();
  EXPECT_EQ(List().ActiveEditor(), nullptr);  // a Ctrl+click never opens an editor

  // A command moves the focus; Shift+click extends from there, not from the last click.
  ClickCell(0, PageColumn::Content);
  Key(Qt::Key_Down, Qt::ControlModifier);  // the page moves down, and with it the focus
  EXPECT_EQ(Pages().FocusedRow(), 1);
  ClickCell(3, PageColumn::Content, Qt::ShiftModifier);
  EXPECT_EQ(StoreSelection(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ShownSelection(), StoreSelection());
  EXPECT_EQ(Pages().FocusedRow(), 3);
}

// A Shift+click that narrows its range, Ctrl+clicks that scatter the selection, its deletion and
// the undo of that: the list shows what the store holds at every step.
TEST_F(PageListTest, ScatteredSelectionDeletedAndBackStaysInStep) {
  AddPages(12);
  ClickCell(2, PageColumn::Content);
  ClickCell(8, PageColumn::Content, Qt::ShiftModifier);
  EXPECT_EQ(StoreSelection(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
  ClickCell(4, PageColumn::Content, Qt::ShiftModifier);  // the range from page 3 is narrowed
  EXPECT_EQ(StoreSelection(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(ShownSelection(), StoreSelection());
  for (int row : {3, 6, 8, 10}) ClickCell(row, PageColumn::Content, Qt::ControlModifier);
  const std::vector<int> scattered = {2, 4, 6, 8, 10};
  EXPECT_EQ(StoreSelection(), scattered);
  EXPECT_EQ(ShownSelection(), scattered);

  prompt.Answer(MsgAnswer::Yes);
  Key(Qt::Key_Delete);
  ASSERT_EQ(Pages().Count(), 7);
  EXPECT_EQ(List().Model().rowCount(), 7);
  EXPECT_EQ(List().Model().columnCount(), PAGE_COLUMN_COUNT);
  // The page after the last one deleted is selected, in the store and in the list.
  EXPECT_EQ(StoreSelection(), std::vector<int>{6});
  EXPECT_EQ(ShownSelection(), StoreSelection());
  EXPECT_EQ(Pages().GetText(2, PageColumn::Number), "3");

  Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(Pages().Count(), 12);
  EXPECT_EQ(StoreSelection(), scattered);
  EXPECT_EQ(ShownSelection(), scattered);
  EXPECT_EQ(List().currentIndex().row(), Pages().FocusedRow());
}

TEST_F(PageListTest, HomeAndEndGoToTheFirstAndLastPage) {
  AddPages(6);
  ClickCell(2, PageColumn::Content);
  List().setFocus();
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    int page;
  };
  const Case cases[] = {{Qt::Key_End, Qt::NoModifier, 5},
                        {Qt::Key_Home, Qt::NoModifier, 0},
                        {Qt::Key_End, Qt::ControlModifier, 5},
                        {Qt::Key_Home, Qt::ControlModifier, 0}};
  for (const Case& c : cases) {
    Key(c.key, c.mods);
    EXPECT_EQ(StoreSelection(), std::vector<int>{c.page}) << c.key << " " << c.mods;
    EXPECT_EQ(Pages().FocusedRow(), c.page);
    EXPECT_EQ(List().horizontalScrollBar()->value(), 0);  // no sideways jump to the last column
  }
}

TEST_F(PageListTest, FirstClickAfterOpeningAFileOnlySelects) {
  testing::TempDir dir;
  AddPages(2);
  const std::string path = dir.File("two.lab");
  ASSERT_TRUE(WriteLabelFile(Doc(), path));
  Pages().Clear();
  Doc().SetModified(false);

  prompt.Choose(path);
  Command(CommandId::FileOpen);
  ASSERT_EQ(Pages().Count(), 2);
  EXPECT_EQ(Pages().FocusedRow(), -1);
  // The list gets the focus back as the chooser closes.
  List().clearFocus();
  List().setFocus(Qt::ActiveWindowFocusReason);
  EXPECT_EQ(Pages().FocusedRow(), -1);
  EXPECT_FALSE(List().currentIndex().isValid());

  ClickCell(0, PageColumn::Content);
  WaitPastDoubleClick();
  EXPECT_EQ(List().ActiveEditor(), nullptr);
  EXPECT_EQ(StoreSelection(), std::vector<int>{0});
  EXPECT_EQ(Pages().FocusedRow(), 0);
}

TEST(RowIcons, IndexFromTheCells) {
  auto icon = [](const char* rows, const std::string& direction, const char* frame) {
    LabelPage p = LabelPage::NewPage();
    p[PageColumn::Rows] = rows;
    p[PageColumn::Direction] = direction;
    p[PageColumn::Frame] = frame;
    return RowIconIndex(ParseLabelFormat(p));
  };
  EXPECT_EQ(icon("2", gbk::DIR_VERT_HORZ, gbk::FRAME_RIGHT_POINTED_TEXT), 35);
  EXPECT_EQ(icon("1", std::string(gbk::DIR_HORZ_HORZ) + " ", gbk::FRAME_NONE_TEXT), 0);
  EXPECT_EQ(icon("1", gbk::DIR_VERT_VERT, gbk::FRAME_ROUND_TEXT), 8);
  // As the preview reads them: the direction trimmed, the rows by their first digit.
  EXPECT_EQ(icon(" 2 ", std::string(" ") + gbk::DIR_VERT_VERT, gbk::FRAME_ROUND_TEXT), 26);
  EXPECT_EQ(RowIcons().size(), 36u);
  EXPECT_EQ(RowIcons()[0].size(), QSize(16, 16));
}

}  // namespace
}  // namespace kelvora
