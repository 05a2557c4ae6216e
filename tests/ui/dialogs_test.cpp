/*
 * Drives the print setup, length and repeat dialogs through the window's commands. Each answer
 * callback reads or sets the controls and then closes the dialog. Afterwards the test checks what
 * reached the document's settings, the profile and the page columns, including what happens when
 * the dialog is closed without OK or when the material is not in the table.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

#include "ui/command_ids.h"
#include "ui/format_dlgs.h"
#include "ui/print_setup_dlg.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;
using DialogTest = WindowTest;

TEST_F(DialogTest, PrintSetupOpensFromTheSettings) {
  // selectedOnly is on but no page is selected, so the dialog falls back to all pages.
  Doc().Settings().selectedOnly = true;
  answer = [](QDialog& d) {
    auto& dlg = static_cast<PrintSetupDlg&>(d);
    EXPECT_FALSE(dlg.selectedPages()->isEnabled());  // nothing selected
    EXPECT_TRUE(dlg.allPages()->isChecked());
    EXPECT_EQ(dlg.materialList()->currentRow(), 0);
    EXPECT_EQ(dlg.diameterList()->count(), 6);
    // Material 0 offers six diameters, with row 5 current.
    EXPECT_EQ(dlg.diameterList()->currentRow(), 5);
    EXPECT_TRUE(dlg.textMode()->isChecked());
    EXPECT_TRUE(dlg.dataOnly()->isEnabled());
    return int(QDialog::Rejected);
  };
  Command(CommandId::PrintSetup);
  EXPECT_EQ(dialogs, std::vector<std::string>{"打印设置"});
  EXPECT_FALSE(Doc().Settings().selectedOnly);  // stays off although the dialog was closed
}

TEST_F(DialogTest, PrintSetupRulesAndOk) {
  answer = [](QDialog& d) {
    auto& dlg = static_cast<PrintSetupDlg&>(d);
    // Material 1 with diameter row 5 carried over: row 0.
    dlg.materialList()->setCurrentRow(1);
    EXPECT_EQ(dlg.diameterList()->currentRow(), 0);
    dlg.diameterList()->setCurrentRow(4);
    dlg.materialList()->setCurrentRow(2);  // row 4 is past the labels' list: row 0
    EXPECT_EQ(dlg.diameterList()->currentRow(), 0);
    EXPECT_EQ(dlg.diameterList()->item(0)->text().toStdString(), "6毫米");
    dlg.dataOnly()->setChecked(true);
    dlg.graphicMode()->click();
    // Graphic mode disables the data-only box but keeps its tick, and the setting stays true.
    EXPECT_FALSE(dlg.dataOnly()->isEnabled());
    EXPECT_TRUE(dlg.dataOnly()->isChecked());
    dlg.clearPrinter()->setChecked(false);
    // Copies are stored as index plus one: index 9 gives 10.
    dlg.copies()->setCurrentIndex(9);
    dlg.okButton()->click();
    return d.result();
  };
  Command(CommandId::PrintSetup);
  const PrintSettings& s = Doc().Settings();
  EXPECT_EQ(s.material, 2);
  EXPECT_EQ(s.diameter, 0);
  // Row 0 of material 2 reads "6毫米", stored as 60 tenths.
  EXPECT_EQ(s.diameterTenths, 60);
  EXPECT_EQ(s.printMode, PrintMode::Graphic);
  EXPECT_TRUE(s.dataOnly);
  EXPECT_EQ(s.copies, 10);
  EXPECT_FALSE(s.clearPrinter);
  // The default of 1 passed here proves that 0 was actually written to the profile.
  EXPECT_EQ(profile.GetInt("Printer", "ClearPrinter", 1), 0);
}

TEST_F(DialogTest, MaterialFromAFileOutsideTheTable) {
  // Material 9 is not in the table, so no row is current and there are no diameters. OK keeps −1
  // and falls back to diameter 0.
  Doc().TakeOverMaterial(9);
  answer = [](QDialog& d) {
    auto& dlg = static_cast<PrintSetupDlg&>(d);
    EXPECT_EQ(dlg.materialList()->currentRow(), -1);
    EXPECT_EQ(dlg.diameterList()->count(), 0);
    dlg.okButton()->click();
    return d.result();
  };
  Command(CommandId::PrintSetup);
  EXPECT_EQ(Doc().Settings().material, -1);
  EXPECT_EQ(Doc().Settings().diameter, 0);
}

TEST_F(DialogTest, LengthAndRepeatDialogs) {
  AddPages(2);
  Pages().SetText(0, PageColumn::Content, "AB");
  Pages().SetState(0, true, true);
  Pages().SetState(1, true, false);
  frame->UpdateActions();
  answer = [](QDialog& d) {
    auto& dlg = static_cast<LengthDlg&>(d);
    EXPECT_TRUE(dlg.alignment(0)->isChecked());
    // Alignment 0 disables the length list, and alignment 2 enables both the length and margin
    // lists.
    EXPECT_FALSE(dlg.lengthList()->isEnabled());
    dlg.alignment(2)->click();
    EXPECT_TRUE(dlg.lengthList()->isEnabled());
    EXPECT_TRUE(dlg.marginList()->isEnabled());
    dlg.lengthList()->setCurrentIndex(22);  // 30 mm
    dlg.marginList()->setCurrentIndex(1);   // 3 mm
    dlg.okButton()->click();
    return d.result();
  };
  Command(CommandId::FormatLength);
  EXPECT_EQ(dialogs, std::vector<std::string>{"长度设置"});
  // The length column holds the alignment's stored text followed by the length and the margin,
  // joined by commas.
  EXPECT_EQ(Pages().GetText(1, PageColumn::Length), "\xd7\xf3\xc6\xeb,30,3");

  answer = [](QDialog& d) {
    auto& dlg = static_cast<RepeatDlg&>(d);
    // The dialog offers 100 repeat counts, starting at 1, so index 6 stores "7" on both pages.
    EXPECT_EQ(dlg.countList()->count(), 100);
    EXPECT_EQ(dlg.Count(), 1);
    dlg.countList()->setCurrentIndex(6);
    dlg.okButton()->click();
    return d.result();
  };
  Command(CommandId::FormatRepeat);
  EXPECT_EQ(Pages().GetText(0, PageColumn::Repeat), "7");
  EXPECT_EQ(Pages().GetText(1, PageColumn::Repeat), "7");
}

}  // namespace
}  // namespace kelvora
