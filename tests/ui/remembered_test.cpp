// What a user expects the window to remember between runs and to show alike: where the main
// window and the preview stood, the table import dialog's last choices; the about box's name of
// the program, the materials in one order in both dialogs that list them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "app/about_dlg.h"
#include "document/material_table.h"
#include "platform/profile_keys.h"
#include "ui/bk_picture_dlg.h"
#include "ui/command_ids.h"
#include "ui/preview_dlg.h"
#include "ui/print_setup_dlg.h"
#include "ui/table_import_dlg.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;

std::string Fixture(const char* name) { return std::string(KELVORA_FIXTURES) + "/tables/" + name; }

TEST(RememberedPlaces, TheWindowAndThePreviewComeBackWhereTheyWere) {
  testing::ScriptedPrompt prompt;
  IniProfile profile;
  profile.WriteString("Window", "Frame", "50,40,700,500");
  profile.WriteString("Window", "Preview", "60,420,600,120");
  {
    LabelDocument doc(prompt, profile);
    MainFrame frame(doc, false);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::processEvents();  // the preview opens once the frame is up
    EXPECT_EQ(frame.geometry(), QRect(50, 40, 700, 500));
    ASSERT_NE(frame.View().Preview(), nullptr);
    EXPECT_EQ(frame.View().Preview()->geometry(), QRect(60, 420, 600, 120));

    frame.setGeometry(30, 20, 720, 520);
    frame.View().Preview()->setGeometry(40, 400, 500, 130);
    QApplication::processEvents();
    frame.close();
  }
  EXPECT_EQ(profile.GetString("Window", "Frame"), "30,20,720,520");
  EXPECT_EQ(profile.GetString("Window", "Preview"), "40,400,500,130");

  // A place no screen shows (the second monitor is gone): the size, where it can be seen.
  profile.WriteString("Window", "Frame", "5000,4000,640,480");
  LabelDocument doc(prompt, profile);
  MainFrame frame(doc, false);
  EXPECT_EQ(frame.size(), QSize(640, 480));
  EXPECT_LT(frame.x(), 1000);
  EXPECT_LT(frame.y(), 1000);
}

class RememberedTest : public WindowTest {};

TEST_F(RememberedTest, TableImportDialogKeepsFolderSheetHeaderAndTemplate) {
  AddPages(1);
  answer = [this](QDialog& d) {
    auto& dlg = static_cast<TableImportDlg&>(d);
    prompt.Choose(Fixture("wires_openpyxl.xlsx"));
    dlg.browseButton()->click();
    dlg.sheetList()->setCurrentIndex(1);  // "类型"
    dlg.headerBox()->click();
    dlg.templateBox()->setText("{A}-{B}");
    dlg.okButton()->click();
    return d.result();
  };
  Command(CommandId::FileImportTable);
  ASSERT_EQ(dialogs, std::vector<std::string>{"导入表格"});
  const TableImportMemory kept = ReadTableImportMemory(profile);
  EXPECT_EQ(kept.folder, std::string(KELVORA_FIXTURES) + "/tables");
  EXPECT_EQ(kept.sheet, "类型");
  EXPECT_TRUE(kept.header);
  EXPECT_EQ(kept.templateText, "{A}-{B}");

  // Next time: the chooser starts in that folder, the choices stand, the sheet is found by name.
  prompt.fileRequests.clear();
  answer = [this](QDialog& d) {
    auto& dlg = static_cast<TableImportDlg&>(d);
    EXPECT_TRUE(dlg.headerBox()->isChecked());
    EXPECT_EQ(dlg.templateBox()->text().toStdString(), "{A}-{B}");
    prompt.Choose(Fixture("wires_openpyxl.xlsx"));
    dlg.browseButton()->click();
    EXPECT_EQ(dlg.sheetList()->currentText().toStdString(), "类型");
    return int(QDialog::Rejected);
  };
  Command(CommandId::FileImportTable);
  ASSERT_EQ(prompt.fileRequests.size(), 1u);
  EXPECT_EQ(prompt.fileRequests[0].folder, std::string(KELVORA_FIXTURES) + "/tables");
  // Cancelled: nothing new is remembered.
  EXPECT_EQ(ReadTableImportMemory(profile).templateText, "{A}-{B}");
}

TEST_F(RememberedTest, AboutNamesTheProgram) {
  AboutDlg about;
  EXPECT_EQ(about.windowTitle().toStdString(), "关于本系统");
  auto* name = about.findChild<QLabel*>("programName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text().toStdString(), "Kelvora 标签打印程序");
}

TEST_F(RememberedTest, MaterialsStandInOneOrderInBothDialogs) {
  QStringList setup;
  answer = [&setup](QDialog& d) {
    auto& dlg = static_cast<PrintSetupDlg&>(d);
    for (int i = 0; i < dlg.materialList()->count(); ++i)
      setup << dlg.materialList()->item(i)->text();
    return int(QDialog::Rejected);
  };
  Command(CommandId::PrintSetup);
  BkPictureDlg pictures(profile, prompt);
  pictures.show();
  QApplication::processEvents();
  // The labels top to bottom.
  std::vector<QLabel*> labels;
  for (QLabel* l : pictures.findChildren<QLabel*>()) labels.push_back(l);
  std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
  QStringList rows;
  for (QLabel* l : labels) rows << l->text().chopped(1);  // without the colon
  EXPECT_EQ(rows, setup);
  EXPECT_EQ(setup.size(), 5);
  // Each row's box holds its own material's path.
  for (int m = 0; m < 5; ++m) {
    const QLabel* l = labels[static_cast<size_t>(m)];
    EXPECT_LT(std::abs(l->geometry().center().y() - pictures.pathBox(m)->geometry().center().y()),
              pictures.pathBox(m)->height())
        << m;
  }
}

}  // namespace
}  // namespace kelvora
