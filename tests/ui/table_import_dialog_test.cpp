// "导入表格...": opened from the File menu with the mouse, driven by clicks and keys on the real
// dialog, with the table files the spreadsheet writers made.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>

#include "platform/messages.h"
#include "support/temp_dir.h"
#include "tables/table_source.h"
#include "ui/command_ids.h"
#include "ui/qt_prompt.h"
#include "ui/table_import_dlg.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::TempDir;
using testing::WindowTest;

std::string Fixture(const char* name) { return std::string(KELVORA_FIXTURES) + "/tables/" + name; }

QStringList Texts(const std::vector<QPushButton*>& buttons) {
  QStringList t;
  for (const QPushButton* b : buttons) t << b->text();
  return t;
}

QStringList Rows(const QListWidget* list) {
  QStringList t;
  for (int i = 0; i < list->count(); ++i) t << list->item(i)->text();
  return t;
}

void Click(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
  QApplication::processEvents();
}

// A check box takes clicks on its box and its text, not on the blank to their right.
void ClickCheckBox(QCheckBox* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

class TableImportTest : public WindowTest {
 protected:
  // Opens the dialog from the File menu with the mouse; `drive` works it and closes it.
  void OpenFromMenu(const std::function<void(TableImportDlg&)>& drive) {
    answer = [drive](QDialog& d) {
      auto& dlg = dynamic_cast<TableImportDlg&>(d);
      dlg.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
      drive(dlg);
      if (dlg.isVisible()) dlg.reject();
      return dlg.result();
    };
    QMenuBar* bar = frame->menuBar();
    QMenu* file = frame->Menu(QString::fromUtf8("文件(&F)"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
    QTest::mouseClick(file, Qt::LeftButton, {},
                      file->actionGeometry(frame->Action(CommandId::FileImportTable)).center());
    QApplication::processEvents();
  }
  // Picks `path` with the browse button as the file chooser would give it.
  void Browse(TableImportDlg& dlg, const std::string& path) {
    prompt.Choose(path);
    Click(dlg.browseButton());
    ASSERT_EQ(prompt.fileRequests.size(), 1u);
    EXPECT_EQ(prompt.fileRequests.back().filter, Text(Msg::TableFilter));
    prompt.fileRequests.clear();
  }
  static void SetTemplate(TableImportDlg& dlg, const QString& text) {
    QLineEdit* t = dlg.templateBox();
    Click(t);
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_Backspace);
    Type(t, text);
  }
};

TEST_F(TableImportTest, StandsAfterImportInTheFileMenuAndIsAlwaysOn) {
  QStringList items;
  for (QAction* a : frame->Menu(QString::fromUtf8("文件(&F)"))->actions()) items << a->text();
  const int import = static_cast<int>(items.indexOf(QString::fromUtf8("导入...")));
  ASSERT_GE(import, 0);
  EXPECT_EQ(items.mid(import, 4),
            (QStringList{"导入...", "导入表格...", "", QString::fromUtf8("最近打开文件")}));
  QAction* a = frame->Action(CommandId::FileImportTable);
  EXPECT_EQ(a->statusTip().toStdString(),
            "将表格文件中每一行的数据作为一个页面加入到当前编辑环境中");
  EXPECT_EQ(a->toolTip().toStdString(), "导入表格");
  EXPECT_TRUE(a->isEnabled());  // no page yet, as Import
  // The chooser lists every table kind under one filter, in the blank-separated form Qt reads.
  EXPECT_EQ(QtNameFilters(Text(Msg::TableFilter)).toStdString(),
            "表格文件(*.csv *.tsv *.txt *.xlsx *.ods);;所有文件(*.*)");
}

TEST_F(TableImportTest, CsvRowsBecomePagesAfterTheCurrentPage) {
  AddPages(3);
  ClickCell(1, PageColumn::Content);
  // An edit still open when the command comes keeps its text.
  QWidget* editor = SecondClick(1, PageColumn::Content);
  ASSERT_NE(editor, nullptr);
  Type(editor, "K");

  OpenFromMenu([this](TableImportDlg& dlg) {
    EXPECT_EQ(dlg.windowTitle().toStdString(), "导入表格");
    EXPECT_EQ(dlg.headerBox()->text().toStdString(), "第一行是表头");
    EXPECT_EQ(Pages().GetText(1, PageColumn::Content), "K");
    EXPECT_FALSE(dlg.okButton()->isEnabled());
    Browse(dlg, Fixture("wires_utf8.csv"));
    EXPECT_FALSE(dlg.sheetList()->isEnabled());  // a text table has one sheet
    EXPECT_EQ(dlg.sheetList()->count(), 1);
    EXPECT_EQ(Texts(dlg.columnButtons()), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(dlg.templateBox()->text().toStdString(), "{A}");
    // Without a header the first row is a page too; the empty row 4 gives none.
    const QStringList rows = Rows(dlg.previewList());
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].toStdString(), "第1行  线号");
    EXPECT_EQ(rows[3].toStdString(), "第5行  W\\\\003");  // as the page will hold it
    // The too long row is marked, the others are not.
    for (int i = 0; i < rows.size(); ++i) {
      const bool fits = dlg.previewList()->item(i)->data(Qt::UserRole).toBool();
      EXPECT_EQ(fits, i != 5) << i;
      EXPECT_EQ(rows[i].contains(QString::fromUtf8("内容过长")), !fits) << i;
    }
    EXPECT_TRUE(rows[5].startsWith(QString::fromUtf8("第7行  W005-XXX")));
    EXPECT_TRUE(dlg.okButton()->isEnabled());

    // Each column button puts its name in at the cursor.
    SetTemplate(dlg, "/");
    QTest::keyClick(dlg.templateBox(), Qt::Key_Home);
    Click(dlg.columnButtons()[0]);
    EXPECT_EQ(dlg.templateBox()->text().toStdString(), "{A}/");
    EXPECT_TRUE(dlg.templateBox()->hasFocus());
    QTest::keyClick(dlg.templateBox(), Qt::Key_End);
    Click(dlg.columnButtons()[2]);
    EXPECT_EQ(dlg.templateBox()->text().toStdString(), "{A}/{C}");
    EXPECT_EQ(Rows(dlg.previewList())[1].toStdString(), "第2行  W001/K1:A1");

    // With the header the buttons carry its names and insert them.
    ClickCheckBox(dlg.headerBox());
    ASSERT_TRUE(dlg.headerBox()->isChecked());
    EXPECT_EQ(Texts(dlg.columnButtons()), (QStringList{"线号", "起点", "终点", "截面", "数量"}));
    SetTemplate(dlg, "");
    EXPECT_FALSE(dlg.okButton()->isEnabled());  // nothing to make a page of
    EXPECT_FALSE(dlg.messageLabel()->text().isEmpty());
    Click(dlg.columnButtons()[0]);
    Type(dlg.templateBox(), "\\n");
    Click(dlg.columnButtons()[1]);
    EXPECT_EQ(dlg.templateBox()->text().toStdString(), "{线号}\\n{起点}");
    EXPECT_EQ(Rows(dlg.previewList()).first().toStdString(), "第2行  W001\\nX1:1");
    EXPECT_EQ(dlg.previewList()->count(), 6);

    // A template naming no column is told by the core and cannot be taken.
    Type(dlg.templateBox(), "{X");
    EXPECT_EQ(dlg.previewList()->count(), 0);
    EXPECT_FALSE(dlg.messageLabel()->text().isEmpty());
    EXPECT_FALSE(dlg.okButton()->isEnabled());
    QTest::keyClick(dlg.templateBox(), Qt::Key_Backspace);
    QTest::keyClick(dlg.templateBox(), Qt::Key_Backspace);
    EXPECT_TRUE(dlg.messageLabel()->text().isEmpty());

    dlg.repeatList()->setCurrentIndex(5);  // E, "数量"
    EXPECT_EQ(dlg.repeatList()->currentText().toStdString(), "E列: 数量");
    Click(dlg.okButton());
  });
  EXPECT_EQ(dialogs, std::vector<std::string>{"导入表格"});
  // Six pages after page 2, numbered on; page 3 moved behind them.
  ASSERT_EQ(Pages().Count(), 9);
  EXPECT_EQ(Pages().GetText(1, PageColumn::Content), "K");
  EXPECT_EQ(Pages().GetText(2, PageColumn::Content), "W001\\nX1:1");
  EXPECT_EQ(Pages().GetText(2, PageColumn::Rows), "2");
  EXPECT_EQ(Pages().GetText(2, PageColumn::Repeat), "2");
  EXPECT_EQ(Pages().GetText(2, PageColumn::Number), "3");
  EXPECT_EQ(Pages().GetText(8, PageColumn::Number), "9");
  EXPECT_EQ(StoreSelection(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(List().Model().rowCount(), 9);
  EXPECT_TRUE(Doc().IsModified());
  ASSERT_FALSE(prompt.messages.empty());
  EXPECT_EQ(prompt.messages.back().text,
            "导入完毕！共导入6个页面数据，其中1个页面内容过长已截断。\n"
            "有1个页面的重复次数不是1到100之间的整数，已使用页面格式中的重复次数。");
}

TEST_F(TableImportTest, WorkbookSheetsAndCancel) {
  AddPages(1);
  Doc().SetModified(false);
  OpenFromMenu([this](TableImportDlg& dlg) {
    Browse(dlg, Fixture("wires_openpyxl.xlsx"));
    QComboBox* sheets = dlg.sheetList();
    EXPECT_TRUE(sheets->isEnabled());
    ASSERT_EQ(sheets->count(), 2);
    EXPECT_EQ(sheets->itemText(0).toStdString(), "线表");
    EXPECT_EQ(sheets->itemText(1).toStdString(), "类型");
    ClickCheckBox(dlg.headerBox());
    EXPECT_EQ(Rows(dlg.previewList()).size(), 6);
    EXPECT_EQ(Rows(dlg.previewList())[3].toStdString(), "第6行  W004");  // merged B5:B6 above

    // The other sheet, chosen with the keyboard: its columns and rows.
    sheets->setFocus();
    QTest::keyClick(sheets, Qt::Key_Down);
    EXPECT_EQ(sheets->currentIndex(), 1);
    EXPECT_EQ(Texts(dlg.columnButtons()), (QStringList{"kind", "value", "expected"}));
    Click(dlg.columnButtons()[1]);
    EXPECT_EQ(dlg.templateBox()->text().toStdString(), "{A}{value}");
    EXPECT_EQ(Rows(dlg.previewList()).first().toStdString(), "第2行  int12");
    SetTemplate(dlg, "{B}");
    const QStringList rows = Rows(dlg.previewList());
    // openpyxl keeps no result of the formula in row 12: that row gives no page.
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows[0].toStdString(), "第2行  12");
    EXPECT_EQ(rows[6].toStdString(), "第8行  2024-03-15");
    EXPECT_EQ(rows[10].toStdString(), "第13行  ?A");
    Click(dlg.cancelButton());
  });
  EXPECT_EQ(Pages().Count(), 1);
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(TableImportTest, FilesThatCannotBeReadAreToldInTheDialog) {
  TempDir dir;
  const std::string xlsx = testing::ReadBytes(Fixture("wires_openpyxl.xlsx"));
  const std::string cut = dir.File("cut.xlsx");
  testing::WriteBytes(cut, xlsx.substr(0, xlsx.size() / 2));
  const std::string xls = dir.File("old.xls");
  testing::WriteBytes(xls,
                      std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + std::string(600, '\0'));
  const std::string missing = dir.File("missing.csv");
  const std::string good = dir.File("wires.csv");
  testing::WriteBytes(good, testing::ReadBytes(Fixture("wires_utf8.csv")));
  AddPages(2);
  Doc().SetModified(false);

  OpenFromMenu([&](TableImportDlg& dlg) {
    for (const std::string& path : {cut, xls, missing}) {
      // Typed into the file box and taken with Enter.
      Click(dlg.fileBox());
      QTest::keyClick(dlg.fileBox(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(dlg.fileBox(), QString::fromStdString(path));
      QTest::keyClick(dlg.fileBox(), Qt::Key_Return);
      TableSource source;
      std::string error;
      ASSERT_FALSE(source.Load(path, error)) << path;
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(dlg.messageLabel()->text().toStdString(), error) << path;
      EXPECT_EQ(dlg.previewList()->count(), 0);
      EXPECT_TRUE(dlg.columnButtons().empty());
      EXPECT_EQ(dlg.sheetList()->count(), 0);
      EXPECT_FALSE(dlg.okButton()->isEnabled());
      EXPECT_TRUE(dlg.isVisible());
    }
    // A good file after them; Enter in the file box reads it and leaves the dialog open.
    QTest::keyClick(dlg.fileBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dlg.fileBox(), QString::fromStdString(good));
    QTest::keyClick(dlg.fileBox(), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.messageLabel()->text().isEmpty());
    EXPECT_EQ(dlg.previewList()->count(), 7);
    EXPECT_TRUE(dlg.okButton()->isEnabled());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
  });
  EXPECT_EQ(Pages().Count(), 2);
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_TRUE(prompt.messages.empty());  // no message box: the dialog said it
}

}  // namespace
}  // namespace kelvora
