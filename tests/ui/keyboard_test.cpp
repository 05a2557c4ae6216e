// The window with the keyboard alone: a letter of its own for each menu, F2 on any page (the last
// one too), Ctrl+P, the cell value lists on Alt+Down or F4, Tab through the table import dialog.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QMenu>
#include <QMenuBar>
#include <set>

#include "document/vocabulary.h"
#include "ui/command_ids.h"
#include "ui/page_edit.h"
#include "ui/table_import_dlg.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;
using KeyboardTest = WindowTest;

TEST_F(KeyboardTest, EachMenuHasALetterOfItsOwn) {
  std::set<QChar> letters;
  for (QAction* a : frame->menuBar()->actions()) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
    ASSERT_FALSE(mnemonic.isEmpty()) << a->text().toStdString();
    const QChar letter = a->text().at(a->text().indexOf('&') + 1).toUpper();
    EXPECT_TRUE(letters.insert(letter).second) << a->text().toStdString();
  }
  EXPECT_EQ(letters.size(), 5u);
  // Alt+O opens 格式 at once.
  List().setFocus();
  QTest::keyClick(frame.get(), Qt::Key_O, Qt::AltModifier);
  QMenu* format = frame->Menu(QString::fromUtf8("格式(&O)"));
  ASSERT_NE(format, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([format] { return format->isVisible(); }, 5000));
  format->close();
}

TEST_F(KeyboardTest, F2EditsThePageTextOnTheLastPageToo) {
  AddPages(2);
  Pages().SetText(1, PageColumn::Content, "W2");
  List().setFocus();
  Key(Qt::Key_End);
  Key(Qt::Key_F2);
  auto* edit = qobject_cast<PageEdit*>(List().ActiveEditor());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(Pages().Count(), 2);  // nothing appended
  EXPECT_EQ(edit->text().toStdString(), "W2");
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, "0");
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Pages().GetText(1, PageColumn::Content), "W20");
  // Enter there still appends a page.
  List().setFocus();
  Key(Qt::Key_Return);
  EXPECT_EQ(Pages().Count(), 3);
}

TEST_F(KeyboardTest, CtrlPPrints) {
  AddPages(1);
  View().OnStartPrintSetup();  // the splash has gone: printing is possible
  dialogs.clear();
  List().setFocus();
  Key(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(dialogs, (std::vector<std::string>{"打印设置", "页面打印进行中"}));
}

TEST_F(KeyboardTest, AltDownAndF4OpenTheFocusedCellsValues) {
  AddPages(2);
  Doc().SetModified(false);
  List().setFocus();
  Key(Qt::Key_Home);
  for (int i = 0; i < PageColumn::Frame; ++i) Key(Qt::Key_Right);
  ASSERT_EQ(List().currentIndex().column(), PageColumn::Frame);
  for (int key : {int(Qt::Key_F4), int(Qt::Key_Down)}) {
    SCOPED_TRACE(key);
    Key(key, key == Qt::Key_Down ? Qt::AltModifier : Qt::NoModifier);
    auto* list = qobject_cast<PageCombo*>(List().ActiveEditor());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->view()->isVisible());  // open, no click needed
    EXPECT_EQ(list->count(), FRAME_COUNT);
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QApplication::processEvents();
    List().setFocus();
    QApplication::processEvents();
    EXPECT_EQ(List().ActiveEditor(), nullptr);
  }
  // Picked with the keys: written and checked as a click's pick is.
  Key(Qt::Key_F4);
  auto* list = qobject_cast<PageCombo*>(List().ActiveEditor());
  ASSERT_NE(list, nullptr);
  QTest::keyClick(list->view(), Qt::Key_Down);
  QTest::keyClick(list->view(), Qt::Key_Return);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(Pages().GetText(0, PageColumn::Frame), gbk::FRAME_BOX_TEXT);
  // The page text has no list: F4 there opens nothing.
  List().setFocus();
  for (int i = PageColumn::Frame; i > PageColumn::Content; --i) Key(Qt::Key_Left);
  Key(Qt::Key_F4);
  EXPECT_EQ(List().ActiveEditor(), nullptr);
}

TEST_F(KeyboardTest, TabGoesThroughTheTableImportDialogTopToBottom) {
  std::vector<QWidget*> reached;
  std::vector<QWidget*> expected;
  answer = [&](QDialog& d) {
    auto& dlg = static_cast<TableImportDlg&>(d);
    dlg.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.fileBox()->setFocus();
    QTest::keyClicks(dlg.fileBox(), KELVORA_FIXTURES "/tables/wires_utf8.csv");
    QTest::keyClick(dlg.fileBox(), Qt::Key_Tab);  // reads the file on leaving the box
    QApplication::processEvents();
    expected = {dlg.fileBox(), dlg.browseButton(), dlg.headerBox(), dlg.templateBox()};
    for (QPushButton* b : dlg.columnButtons()) expected.push_back(b);
    for (QWidget* w : std::initializer_list<QWidget*>{dlg.repeatList(), dlg.previewList(),
                                                      dlg.okButton(), dlg.cancelButton()}) {
      expected.push_back(w);
    }
    dlg.fileBox()->setFocus();
    for (size_t i = 0; i < expected.size() + 1; ++i) {
      reached.push_back(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return int(QDialog::Rejected);
  };
  Command(CommandId::FileImportTable);
  ASSERT_EQ(expected.size(), 13u);  // five column buttons; the sheet list is off for a CSV file
  expected.push_back(expected.front());  // and round again
  EXPECT_EQ(reached, expected);
}

}  // namespace
}  // namespace kelvora
