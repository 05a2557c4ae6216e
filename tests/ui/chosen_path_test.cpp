// A path is used exactly as the file chooser gives it: "victim.lab " (a trailing blank) is another
// file than "victim.lab", which the chooser never asked to overwrite.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "app/main_frame.h"
#include "document/document_files.h"
#include "document/open_label_file.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "ui/command_ids.h"
#include "ui/qt_prompt.h"

namespace kelvora {
namespace {

// Types `name` into the file chooser that is about to open and presses Enter, as a user does. A
// question that comes up (the chooser asking to overwrite) is noted in `asked` and answered No.
void TypeIntoChooser(QObject* owner, const QString& folder, const QString& name,
                     QStringList& asked) {
  auto* poll = new QTimer(owner);
  poll->setInterval(20);
  auto typed = std::make_shared<bool>(false);
  QObject::connect(poll, &QTimer::timeout, [poll, folder, name, typed, &asked] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      asked << box->text();
      box->button(QMessageBox::No)->click();
      return;
    }
    auto* chooser = qobject_cast<QFileDialog*>(modal);
    if (chooser == nullptr) {
      if (*typed) poll->stop();
      return;
    }
    if (*typed) return;
    *typed = true;
    chooser->setDirectory(folder);
    auto* edit = chooser->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->setText(name);  // as typed (the completer would offer the other file)
    QTest::keyClick(edit, Qt::Key_Return);
  });
  poll->start();
}

TEST(ChosenPath, SaveAsWithATrailingBlankWritesThatFileAndTheRecentListKeepsIt) {
  testing::TempDir dir;
  const std::string victim = dir.File("victim.lab");
  {
    // A file already there, with its own page.
    testing::ScriptedPrompt quiet;
    IniProfile none;
    LabelDocument other(quiet, none);
    other.Pages().InsertPages(0, {LabelPage::NewPage()}, false);
    other.Pages().SetText(0, PageColumn::Content, "KEPT");
    ASSERT_TRUE(WriteLabelFile(other, victim));
  }
  const std::string before = testing::ReadBytes(victim);

  QtPrompt prompt;
  IniProfile profile(dir.File("Kelvora.ini"));
  LabelDocument doc(prompt, profile);
  {
    MainFrame frame(doc, false);
    prompt.SetOwner(&frame);
    frame.show();
    doc.Pages().InsertPages(0, {LabelPage::NewPage()}, false);
    doc.Pages().SetText(0, PageColumn::Content, "NEW");
    frame.UpdateActions();
    QStringList asked;
    QObject typing;  // the typist goes with the test
    TypeIntoChooser(&typing, QString::fromStdString(dir.Path()), "victim.lab ", asked);
    frame.Action(CommandId::FileSaveAs)->trigger();
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_EQ(frame.View().Files().Path(), victim + " ");
    EXPECT_EQ(testing::ReadBytes(victim), before);  // not a byte of it changed
    ASSERT_TRUE(std::filesystem::exists(victim + " "));
    doc.SetModified(false);
    frame.close();  // the recent-file list reaches the profile
    prompt.SetOwner(nullptr);
  }

  // Read back exactly: the menu opens the file with the blank, not the other one.
  IniProfile again(dir.File("Kelvora.ini"));
  testing::ScriptedPrompt quiet;
  LabelDocument later(quiet, again);
  DocumentFiles laterFiles(later);
  ASSERT_EQ(laterFiles.Recent().Entry(1), victim + " ");
  laterFiles.OnOpenRecentFile(1);
  EXPECT_EQ(laterFiles.Path(), victim + " ");
  EXPECT_EQ(later.Pages().GetText(0, PageColumn::Content), "NEW");
}

}  // namespace
}  // namespace kelvora
