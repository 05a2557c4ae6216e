// The window under an English locale: menus, dialogs, questions, the page list and its editors
// speak English, while the document and its files keep the stored Chinese words.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <type_traits>

#include "app/about_dlg.h"
#include "document/open_label_file.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "qtplatform/qt_gbk.h"
#include "support/temp_dir.h"
#include "ui/command_ids.h"
#include "ui/page_edit.h"
#include "ui/print_setup_dlg.h"
#include "ui/qt_prompt.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;

// A text as it reads: without its mnemonic and shortcut.
QString Reads(QString t) {
  // Removes a bracketed mnemonic such as "(&U)", keeps only the part before a tab, then drops any
  // remaining '&'. For example, "Save &As...\tCtrl+S" reads "Save As...".
  t.remove(QRegularExpression(R"(\(&.\))"));
  t = t.section('\t', 0, 0);
  return t.remove('&');
}

// Collects the text of every child of type W in findChildren order. A group box has a title rather
// than a text, so it is read with title() and not passed through Reads.
template <typename W>
QStringList TextsOf(const QWidget& parent) {
  QStringList texts;
  for (const W* w : parent.findChildren<W*>()) {
    if constexpr (std::is_same_v<W, QGroupBox>) {
      texts << w->title();
    } else {
      texts << Reads(w->text());
    }
  }
  return texts;
}

// The five top menus are checked in order. File items are only checked for presence, with
// separators skipped, so extra items or a changed order still pass.
TEST_F(WindowTest, MainMenusAreEnglish) {
  QStringList menus;
  for (QAction* a : frame->menuBar()->actions()) menus << Reads(a->text());
  EXPECT_EQ(menus, QStringList({"File", "Edit", "Format", "View", "Help"}));
  QStringList file;
  for (QAction* a : frame->menuBar()->actions().value(0)->menu()->actions()) {
    if (!a->isSeparator()) file << Reads(a->text());
  }
  for (const char* item : {"New", "Open...", "Save", "Save As...", "Print Setup...", "Print...",
                           "Export...", "Import...", "Exit"}) {
    EXPECT_TRUE(file.contains(item)) << item << " in " << file.join('|').toStdString();
  }
  EXPECT_EQ(Reads(frame->Action(CommandId::FrameSquare)->text()), "Square");
  EXPECT_EQ(Reads(frame->Action(CommandId::DirectionHorizontal)->text()), "Horizontal");
  EXPECT_FALSE(frame->Action(CommandId::InsertPage)->statusTip().isEmpty());
  // The status tip must not be empty and must hold no character in the CJK Unified Ideographs
  // block, so no Chinese is left in it.
  EXPECT_EQ(frame->Action(CommandId::InsertPage)
                ->statusTip()
                .contains(QRegularExpression("[\\x{4e00}-\\x{9fff}]")),
            false);
  EXPECT_TRUE(frame->windowTitle().contains("Untitled.lab")) << frame->windowTitle().toStdString();
}

TEST_F(WindowTest, QuestionsAreEnglish) {
  AddPages(2);
  // The scripted No keeps both pages, so the recorded text and caption are the only effect
  // checked.
  prompt.Answer(MsgAnswer::No);
  Command(CommandId::DeleteAllPages);
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].text, "Delete all pages?");
  EXPECT_EQ(prompt.messages[0].caption, "Message");
  EXPECT_EQ(Pages().Count(), 2);

  // The real message box: the question and Qt's own buttons in English.
  QtPrompt qtPrompt(frame.get());
  QString shown;
  QStringList buttons;
  // The zero timer fires once the message box's own event loop runs. It reads the box and rejects
  // it so AskYesNoCancel returns, and the button texts are sorted afterwards so their order in the
  // box does not matter.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->windowTitle() + "|" + box->text();
    for (QAbstractButton* b : box->buttons()) buttons << Reads(b->text());
    box->reject();
  });
  qtPrompt.AskYesNoCancel(Text(Msg::AskSaveChanges));
  EXPECT_EQ(shown, "Message|The pages have been changed. Save them?");
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"Cancel", "No", "Yes"}));
}

// The dialog is built directly from default members and is never run, so its widgets are read as
// constructed.
TEST_F(WindowTest, PrintSetupDialogIsEnglish) {
  PrintSetupMembers members;
  PrintSetupDlg dlg(members, frame.get());
  EXPECT_EQ(dlg.windowTitle(), "Print Setup");
  const QStringList radios = TextsOf<QRadioButton>(dlg);
  EXPECT_EQ(radios, QStringList({"All Pages", "Selected Pages", "Graphic Mode", "Text Mode"}));
  EXPECT_EQ(TextsOf<QCheckBox>(dlg),
            QStringList({"Clear the printer first", "Send page data only, do not print"}));
  EXPECT_EQ(TextsOf<QGroupBox>(dlg), QStringList({"Pages", "Print Mode"}));
  const QStringList labels = TextsOf<QLabel>(dlg);
  for (const char* l : {"Material:", "Diameter:", "Copies:"}) {
    EXPECT_TRUE(labels.contains(l)) << l;
  }
  EXPECT_TRUE(TextsOf<QPushButton>(dlg).contains("OK"));
  EXPECT_TRUE(TextsOf<QPushButton>(dlg).contains("Close"));
  // Exactly two lists are expected, in findChildren order: materials first, then diameters.
  const auto lists = dlg.findChildren<QListWidget*>();
  ASSERT_EQ(lists.size(), 2);
  EXPECT_EQ(lists[0]->item(0)->text(), "Tube");
  EXPECT_EQ(lists[0]->item(1)->text(), "Heat-Shrink Tube");
  EXPECT_EQ(lists[1]->item(0)->text(), "2.5 mm");
}

TEST_F(WindowTest, DialogsOfTheCommandsAreEnglish) {
  AddPages(1);
  // With the page's state set and the actions refreshed, each command runs its dialog. The runner
  // records the title and, with no answer set, returns Rejected.
  Pages().SetState(0, true, true);
  frame->UpdateActions();
  for (CommandId id : {CommandId::PrintSetup, CommandId::FormatLength, CommandId::FormatRepeat,
                       CommandId::BackgroundPicture, CommandId::About}) {
    Command(id);
  }
  EXPECT_EQ(dialogs, (std::vector<std::string>{"Print Setup", "Length", "Repeat Count",
                                               "Background Pictures", "About Kelvora"}));
}

TEST_F(WindowTest, AboutNamesTheProgram) {
  AboutDlg about;
  auto* name = about.findChild<QLabel*>("programName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "Kelvora Label Printing");
}

// Each column is as wide as its header and its widest value in English, nothing is cut, and the
// page text takes whatever a wider window adds.
TEST_F(WindowTest, PageListColumnsFitTheirEnglishWords) {
  AddPages(3);
  const struct {
    int column;
    const char* stored;  // UTF-8
  } widest[] = {
      {PageColumn::Direction, "水平/水平"}, {PageColumn::Frame, "右尖框"},
      {PageColumn::Spacing, "中"},          {PageColumn::Length, "左齐,150,5"},
      {PageColumn::Repeat, "100"},          {PageColumn::Font, "0,Arial,16,b,6mm全"},
  };
  // Row 1 gets, for each listed column, the stored Chinese value marked as its widest. Row 2 sets
  // other length and direction words, so more than one value is measured per column.
  for (const auto& w : widest) Pages().SetText(1, w.column, Utf8ToGbk(w.stored));
  Pages().SetText(2, PageColumn::Length, Utf8ToGbk("居中,120"));
  Pages().SetText(2, PageColumn::Direction, Utf8ToGbk("垂直/垂直"));
  QApplication::processEvents();

  QHeaderView* header = List().horizontalHeader();
  const QFontMetrics fm(List().font());
  // Four space widths are the room allowed for cell margins, and the page number column gives up
  // 16 more pixels.
  const int margins = 4 * fm.horizontalAdvance(' ');
  for (int c = 0; c < PAGE_COLUMN_COUNT; ++c) {
    // The content column is left out because it takes whatever width remains.
    if (c == PageColumn::Content) continue;
    SCOPED_TRACE(header->model()->headerData(c, Qt::Horizontal).toString().toStdString());
    // Each section is at least its header's size hint, so no header text is cut.
    EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c));  // "Spacin" no more
    for (int row = 0; row < Pages().Count(); ++row) {
      const QString text = List().Model().index(row, c).data().toString();
      const int room = header->sectionSize(c) - margins - (c == PageColumn::Number ? 16 : 0);
      EXPECT_LE(fm.horizontalAdvance(text), room) << text.toStdString();
    }
  }
  // The page text takes the rest of the width, and what a wider window adds.
  auto total = [header] {
    int sum = 0;
    for (int c = 0; c < PAGE_COLUMN_COUNT; ++c) sum += header->sectionSize(c);
    return sum;
  };
  // The sections together fill the viewport exactly. After the frame is widened by 200 pixels they
  // still fill it, and the content column alone grows by those 200.
  EXPECT_EQ(total(), List().viewport()->width());
  const int content = header->sectionSize(PageColumn::Content);
  frame->resize(frame->width() + 200, frame->height());
  QApplication::processEvents();
  EXPECT_EQ(total(), List().viewport()->width());
  EXPECT_EQ(header->sectionSize(PageColumn::Content), content + 200);
}

TEST_F(WindowTest, PageListShowsEnglishWordsAndKeepsTheStoredOnes) {
  AddPages(1);
  QStringList headers;
  for (int c = 0; c < List().Model().columnCount(); ++c) {
    headers << List().Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  // Header order follows the model's columns, page number first.
  EXPECT_EQ(headers, QStringList({"Page", "Content", "Font", "Rows", "Direction", "Frame",
                                  "Spacing", "Length", "Repeat"}));
  auto shown = [this](int column) {
    return List().Model().index(0, column).data(Qt::DisplayRole).toString();
  };
  EXPECT_EQ(shown(PageColumn::Direction), "Horizontal");
  EXPECT_EQ(shown(PageColumn::Frame), "None");
  EXPECT_EQ(shown(PageColumn::Spacing), "Narrow");
  EXPECT_EQ(shown(PageColumn::Length), "Auto");
  // A new page's default values are shown through their English words.
  EXPECT_EQ(shown(PageColumn::Font), "0,Arial,8,b,3mm full");

  // The list editor offers English words and stores the Chinese one picked.
  ClickCell(0, PageColumn::Frame);
  QWidget* editor = SecondClick(0, PageColumn::Frame);
  // The frame cell opens a PageCombo listing English words. Picking index 1 and moving focus to
  // the list commits the pick, and the store keeps the Chinese word in GBK.
  auto* combo = qobject_cast<PageCombo*>(editor);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), "None");
  EXPECT_EQ(combo->itemText(1), "Square");
  combo->setCurrentIndex(1);
  List().setFocus();
  QApplication::processEvents();
  EXPECT_EQ(GbkToUtf8(Pages().GetText(0, PageColumn::Frame)), "方框");
  EXPECT_EQ(shown(PageColumn::Frame), "Square");

  // The file keeps the stored words.
  testing::TempDir dir;
  const std::string path = dir.File("english.lab");
  ASSERT_TRUE(WriteLabelFile(Doc(), path));
  // The written file must not contain the English word. Reading it back into a second document,
  // with its own prompt and an empty profile, gives the stored Chinese for both the edited column
  // and a default one.
  EXPECT_EQ(testing::ReadBytes(path).find("Square"), std::string::npos);
  testing::ScriptedPrompt quiet;
  IniProfile none;
  LabelDocument reread(quiet, none);
  ASSERT_EQ(ReadLabelFile(reread, path, false), 1);
  EXPECT_EQ(GbkToUtf8(reread.Pages().GetText(0, PageColumn::Frame)), "方框");
  EXPECT_EQ(GbkToUtf8(reread.Pages().GetText(0, PageColumn::Direction)), "水平/水平");
}

}  // namespace
}  // namespace kelvora
