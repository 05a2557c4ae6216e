// The page list's model over a real document: Qt's model tester watches every change the store
// passes on, and an edit through the model is one core call whose outcome comes with cellEdited.
#include "ui/page_list_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "document/vocabulary.h"
#include "qtplatform/qt_fonts.h"
#include "qtplatform/qt_gbk.h"
#include "support/scripted_prompt.h"

namespace kelvora {
namespace {

// The tester's complaints, gathered instead of printed. A page's number is its position, so the
// row after an insert or removal shows its new number at once: the tester's check that the
// neighbouring row keeps its data ("c.next") does not hold for that column and is left out.
QStringList g_complaints;
void Gather(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && text.contains("FAIL") && !text.contains("c.next")) g_complaints << text;
}

class PageListModelTest : public ::testing::Test {
 protected:
  PageListModelTest() {
    g_complaints.clear();
    previous_ = qInstallMessageHandler(Gather);
  }
  ~PageListModelTest() override { qInstallMessageHandler(previous_); }

  void AddPages(int n) {
    for (int i = 0; i < n; ++i) doc.OnInsertPage();
  }

  testing::ScriptedPrompt prompt;
  IniProfile profile;
  LabelDocument doc{prompt, profile};
  QtFontMetrics fonts;
  CharMetricsSource metrics{&fonts, 96, 96};
  PageListModel model{doc, metrics};
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Warning};
  QtMessageHandler previous_ = nullptr;
};

TEST_F(PageListModelTest, EveryStoreChangeIsAWellFormedModelChange) {
  EXPECT_EQ(model.columnCount(), 0);
  AddPages(3);  // the columns arrive with the first page
  EXPECT_EQ(model.columnCount(), PAGE_COLUMN_COUNT);
  EXPECT_EQ(model.rowCount(), 3);
  doc.Pages().ClearSelection();
  doc.Pages().SetState(1, true, true);
  doc.OnInsertPage();
  doc.OnMovePageUp();
  prompt.Answer(MsgAnswer::Yes);
  doc.OnDeleteSelectedPages();
  EXPECT_EQ(model.rowCount(), 3);
  doc.Pages().ClearSelection();
  doc.Pages().SetState(2, true, true);
  EXPECT_EQ(doc.OnAppendPage(), 3);
  prompt.Answer(MsgAnswer::Yes);
  doc.OnDeleteAllPages();  // rows and columns go
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.columnCount(), 0);
  AddPages(1);
  EXPECT_TRUE(g_complaints.isEmpty()) << g_complaints.join("\n").toStdString();
}

TEST_F(PageListModelTest, TextAndCodedColumnsAreEditedInPlace) {
  AddPages(1);
  for (int c = 0; c < PAGE_COLUMN_COUNT; ++c) {
    const bool editable = model.flags(model.index(0, c)) & Qt::ItemIsEditable;
    EXPECT_EQ(editable, c == PageColumn::Content || c == PageColumn::Rows ||
                            c == PageColumn::Direction || c == PageColumn::Frame ||
                            c == PageColumn::Spacing || c == PageColumn::Repeat)
        << c;
  }
  EXPECT_FALSE(model.setData(model.index(0, PageColumn::Font), "0,Arial,9,n"));
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Font), gbk::DEFAULT_FONT);
}

TEST_F(PageListModelTest, AnEditIsCheckedWrittenOnceAndReported) {
  AddPages(1);
  doc.SetModified(false);
  QSignalSpy edited(&model, &PageListModel::cellEdited);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy replaced(&model, &PageListModel::charactersReplaced);

  // Too long: cut to what fits, written once, the user owed the warning.
  EXPECT_TRUE(model.setData(model.index(0, PageColumn::Content), QString(60, 'X')));
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Content), std::string(48, 'X'));
  EXPECT_EQ(changed.count(), 1);
  ASSERT_EQ(edited.count(), 1);
  EXPECT_TRUE(edited[0][2].toBool());
  EXPECT_EQ(edited[0][4].toString(), "页面数据长度超过打印机限定长度，丢掉多出部分！");
  EXPECT_TRUE(doc.IsModified());

  // A refused format value never reaches the cell.
  EXPECT_FALSE(
      model.setData(model.index(0, PageColumn::Spacing), GbkToQString(gbk::SPACING_WIDE_TEXT)));
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Spacing), gbk::SPACING_NARROW_TEXT);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(edited[1][4].toString(), "页面数据超出打印机可打印的区域，格式修改取消！");

  // A character GBK cannot hold becomes "?", and the user is told.
  EXPECT_TRUE(model.setData(model.index(0, PageColumn::Content), QString::fromUtf8("Aก")));
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Content), "A?");
  EXPECT_EQ(replaced.count(), 1);
  EXPECT_TRUE(edited.last()[4].toString().isEmpty());
}

}  // namespace
}  // namespace kelvora
