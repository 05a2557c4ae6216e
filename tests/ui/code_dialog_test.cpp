// Format → Code... in the window: the dialog with its live picture, driven by keys and mouse;
// the page list's mark of a page with a code; the print command's question in text mode.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSpinBox>
#include <QStyleOptionViewItem>

#include "layout/label_code.h"
#include "platform/gbk.h"
#include "ui/code_dlg.h"
#include "ui/command_ids.h"
#include "ui/print_progress_dlg.h"
#include "ui/row_icons.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;
using Strings = std::vector<std::string>;

// Extends the window fixture with helpers that fill the page list and read it back, so each test
// can compare the whole document in one expectation.
class CodeTest : public WindowTest {
 protected:
  // Each page is added through the document's insert command and then given its text. Clearing the
  // selection and refreshing the actions afterwards means a test starts with nothing selected and
  // with FormatCode's enabled state current.
  void AddContents(const std::vector<std::string>& contents) {
    for (const std::string& c : contents) {
      Doc().OnInsertPage();
      Pages().SetText(Pages().Count() - 1, PageColumn::Content, c);
    }
    Pages().ClearSelection();
    frame->UpdateActions();
  }
  // Returns the content column of every page in row order.
  Strings Contents() {
    Strings out;
    for (int i = 0; i < Pages().Count(); ++i)
      out.push_back(Pages().GetText(i, PageColumn::Content));
    return out;
  }
};

TEST_F(CodeTest, TheDialogPutsACodeBesideEachSelectedPagesText) {
  // Three pages, but only rows 0 and 1 get selected below, so "K" shows that an unselected page is
  // left alone.
  AddContents({"X1-\\A10120", "W5", "K"});
  ClickCell(0, PageColumn::Number);
  // A plain click selects row 0, and the Control click adds row 1 without dropping it.
  ClickCell(1, PageColumn::Number, Qt::ControlModifier);
  ASSERT_TRUE(frame->Action(CommandId::FormatCode)->isEnabled());
  // The answer callback stands in for the user while the modal dialog is open. Returning
  // d.result() hands the command the outcome the buttons set.
  answer = [](QDialog& d) {
    auto& dlg = static_cast<CodeDlg&>(d);
    EXPECT_EQ(dlg.kindList()->count(), 5);
    // By default the data comes from the page text, so the box shows the first selected page's
    // content.
    EXPECT_TRUE(dlg.fromTextBox()->isChecked());
    EXPECT_EQ(dlg.dataBox()->text().toStdString(), "X1-\\A10120");
    EXPECT_FALSE(dlg.picture()->pixmap().isNull());
    EXPECT_NE(dlg.infoLabel()->text().toStdString().find("12 × 12 模块"), std::string::npos)
        << dlg.infoLabel()->text().toStdString();
    dlg.okButton()->click();
    return d.result();
  };
  Command(CommandId::FormatCode);
  EXPECT_EQ(dialogs, Strings{"代码"});
  // With data taken from the text, each selected page gets a code built from its own content,
  // appended after it.
  EXPECT_EQ(Contents(),
            (Strings{"X1-\\A10120\\[datamatrix:X1-\\A10120\\]", "W5\\[datamatrix:W5\\]", "K"}));
  EXPECT_TRUE(Doc().IsModified());

  // Typed data with a sequence button, a QR code of module size 3 before the text; the
  // picture follows every change, and a code that cannot print says why and shows nothing.
  answer = [](QDialog& d) {
    auto& dlg = static_cast<CodeDlg&>(d);
    // The click lands 4 pixels in from the left, on the check box's indicator, which unticks it so
    // the typed data is used.
    QTest::mouseClick(dlg.fromTextBox(), Qt::LeftButton, {},
                      QPoint(4, dlg.fromTextBox()->height() / 2));
    EXPECT_FALSE(dlg.fromTextBox()->isChecked());
    dlg.kindList()->setFocus();
    // The two Down presses move onto the QR kind. The check against CodeKind::Qr relies on the
    // list order following that enum.
    QTest::keyClick(dlg.kindList(), Qt::Key_Down);
    QTest::keyClick(dlg.kindList(), Qt::Key_Down);
    EXPECT_EQ(dlg.kindList()->currentIndex(), static_cast<int>(CodeKind::Qr));
    // At the default module size of 4 the QR code does not fit, so no picture is drawn and the
    // info label names size 3 as the one that fits.
    EXPECT_TRUE(dlg.picture()->pixmap().isNull());  // QR at 4 dots is higher than the band
    EXPECT_NE(dlg.infoLabel()->text().toStdString().find("模块大小为3点时放得下"),
              std::string::npos);
    dlg.moduleBox()->setFocus();
    // One Down step takes the module size from 4 to 3, and the picture then appears.
    QTest::keyClick(dlg.moduleBox(), Qt::Key_Down);
    EXPECT_EQ(dlg.moduleBox()->value(), 3);
    EXPECT_FALSE(dlg.picture()->pixmap().isNull());
    dlg.dataBox()->setFocus();
    dlg.dataBox()->selectAll();
    // selectAll before typing makes "C-" replace the old data instead of being inserted into it.
    QTest::keyClicks(dlg.dataBox(), "C-");
    QTest::mouseClick(dlg.sequenceButton(0), Qt::LeftButton);
    EXPECT_EQ(dlg.dataBox()->text().toStdString(), "C-\\A10120");
    QTest::mouseClick(dlg.beforeButton(), Qt::LeftButton);
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    return d.result();
  };
  Command(CommandId::FormatCode);
  EXPECT_EQ(Contents(),
            (Strings{"\\[qr,3:C-\\A10120\\]X1-\\A10120", "\\[qr,3:C-\\A10120\\]W5", "K"}));

  // 删除代码 takes them off.
  answer = [](QDialog& d) {
    QTest::mouseClick(static_cast<CodeDlg&>(d).removeButton(), Qt::LeftButton);
    return d.result();
  };
  Command(CommandId::FormatCode);
  // Removing a code leaves exactly the text that was there before any code was added.
  EXPECT_EQ(Contents(), (Strings{"X1-\\A10120", "W5", "K"}));
  // One undo step each.
  Command(CommandId::EditUndo);
  // A single undo brings back only the removal: page 1 returns to its QR form, not to its
  // datamatrix form.
  EXPECT_EQ(Contents()[1], "\\[qr,3:C-\\A10120\\]W5");
}

TEST_F(CodeTest, ThePageListMarksAPageWithACode) {
  AddContents({"Q\\[qr,3:Q\\]", "Q"});
  auto* delegate = List().itemDelegate();
  const QPixmap& mark = CodeMarkIcon();
  // Paints row `row`'s content cell with the list's own delegate into a white 300×20 image,
  // without needing a visible view.
  auto cellPicture = [&](int row) {
    QStyleOptionViewItem option;
    option.initFrom(List().viewport());
    option.rect = QRect(0, 0, 300, 20);
    option.font = List().font();
    QImage image(300, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    delegate->paint(&p, option, List().Model().index(row, PageColumn::Content));
    return image;
  };
  const QFontMetrics fm(List().font());
  const int left = 2 * fm.horizontalAdvance(' ');
  const QImage expected = mark.toImage().convertToFormat(QImage::Format_RGB32);
  // The 12×12 mark sits two space widths in from the left and is centred vertically: (20 − 12) / 2
  // = 4 pixels down. Only row 0, which contains a code, shows it there.
  EXPECT_EQ(cellPicture(0).copy(left, (20 - 12) / 2, 12, 12), expected);
  EXPECT_NE(cellPicture(1).copy(left, (20 - 12) / 2, 12, 12), expected);
}

TEST_F(CodeTest, PrintingCodesInTextModeAsksForGraphicMode) {
  // OnStartPrintSetup makes printing possible, as it is once the splash has gone.
  View().OnStartPrintSetup();  // as after the splash
  AddContents({"A", "B\\[qr,3:B\\]"});
  Doc().Settings().printMode = PrintMode::Text;
  dialogs.clear();
  std::string mode;
  // The callback records the job's mode field and rejects every dialog, so no print job actually
  // runs.
  answer = [&mode](QDialog& d) {
    if (auto* p = qobject_cast<PrintProgressDlg*>(&d)) {
      mode = p->FieldText(JobField::Mode).toStdString();
    }
    return int(QDialog::Rejected);
  };
  // If the user answers No to the text-mode question, printing stops after print setup. That is
  // why only the setup dialog is recorded.
  prompt.Answer(MsgAnswer::No);
  Command(CommandId::Print);
  EXPECT_EQ(dialogs, Strings{"打印设置"});  // no job
  ASSERT_EQ(prompt.Texts().size(), 1u);
  // rfind with position 0 checks that the message begins with the text naming page 2.
  EXPECT_EQ(prompt.Texts()[0].rfind("第2页带有代码。文本方式", 0), 0u) << prompt.Texts()[0];

  prompt.Reset();
  prompt.Answer(MsgAnswer::Yes);
  Command(CommandId::Print);
  // dialogs is not cleared between the two runs. The count of 3 is the earlier setup dialog plus
  // this run's setup and progress dialogs.
  EXPECT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(mode, "图形方式");
  // For this job only: the document keeps its own mode.
  EXPECT_EQ(Doc().Settings().printMode, PrintMode::Text);
}

}  // namespace
}  // namespace kelvora
