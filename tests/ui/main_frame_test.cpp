/*
 * Drives the main frame through the WindowTest fixture. The fixture supplies the frame, its
 * document and view, the profile, the list of dialogs opened, and a scripted prompt that records
 * every message and file request and replays answers queued beforehand. The checks cover the frame
 * at start, which commands are enabled for the selection and print mode, and whether their keys
 * act while disabled. They also cover the sound switch and the preview choice as written to the
 * profile, the save question on closing, the splash and its keys, menu layout, recent-file text
 * and how ParseStartOptions reads the command line. An answer must be queued with prompt.Answer or
 * prompt.Choose before the action that asks for it.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

#include "app/kelvora_app.h"
#include "app/splash_wnd.h"
#include "document/open_label_file.h"
#include "document/vocabulary.h"
#include "platform/profile_keys.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "ui/command_ids.h"
#include "ui/help_viewer.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;

TEST_F(WindowTest, FrameAtStart) {
  // With no file opened the title names the program in brackets and the untitled document after
  // it.
  EXPECT_EQ(frame->windowTitle().toStdString(), "[标签打印程序] - 未命名.lab");
  EXPECT_EQ(frame->size(), QSize(800, 600));
  QStringList menus;
  for (QAction* a : frame->menuBar()->actions()) menus << a->text();
  // Menu texts keep their "&" mnemonics, so the comparison is against the raw action text.
  EXPECT_EQ(menus, (QStringList{"文件(&F)", "编辑(&E)", "格式(&O)", "查看(&V)", "帮助(&H)"}));
  QStringList buttons;
  for (QAction* a : frame->ToolBar()->actions()) {
    buttons << (a->isSeparator() ? "-" : a->objectName());
  }
  // Buttons are compared by objectName, with "-" for each separator: 21 entries, five of them
  // separators.
  EXPECT_EQ(buttons,
            (QStringList{
                "fileNew",      "fileOpen", "fileSave",   "-",        "editCut",    "editCopy",
                "editPaste",    "-",        "editUndo",   "editRedo", "-",          "printSetup",
                "print",        "-",        "insertPage", "-",        "formatFont", "formatLength",
                "formatRepeat", "-",        "about"}));
  // The tooltip and the status tip of one action come from different texts, so both are checked.
  EXPECT_EQ(frame->Action(CommandId::FileSave)->toolTip().toStdString(), "保存");
  EXPECT_EQ(frame->Action(CommandId::FileSave)->statusTip().toStdString(), "保存活动文档");
  EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), "就绪");
  // Printing waits for the splash to go.
  EXPECT_FALSE(frame->Action(CommandId::Print)->isEnabled());
}

// With an empty document each of these keys must leave the prompt untouched: no message and no
// file request.
TEST_F(WindowTest, DisabledCommandsDoNothingFromTheirKeys) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
  };
  const Case keys[] = {{Qt::Key_S, Qt::ControlModifier},  {Qt::Key_Delete, Qt::NoModifier},
                       {Qt::Key_Up, Qt::ControlModifier}, {Qt::Key_Down, Qt::ControlModifier},
                       {Qt::Key_X, Qt::ControlModifier},  {Qt::Key_C, Qt::ControlModifier}};
  // The keys go to the list with focus, as they would from the user, so the list's own key
  // handling is exercised too.
  List().setFocus();
  for (const Case& k : keys) {
    Key(k.key, k.mods);
    EXPECT_TRUE(prompt.messages.empty()) << k.key;
    EXPECT_TRUE(prompt.fileRequests.empty()) << k.key;
  }
  EXPECT_EQ(Pages().Count(), 0);
  EXPECT_FALSE(Doc().IsModified());
  // A disabled command called straight away does nothing either.
  View().OnCommand(CommandId::DeleteAllPages);
  View().OnCommand(CommandId::FileSaveAs);
  EXPECT_TRUE(prompt.messages.empty());

  Key(Qt::Key_F5);  // Insert page is always on
  EXPECT_EQ(Pages().Count(), 1);
}

// Commands that act on pages stay off while pages exist but none is selected, and come on with the
// first selected page.
TEST_F(WindowTest, EnablingFollowsTheSelection) {
  AddPages(3);
  const CommandId needSelection[] = {CommandId::DeleteSelectedPages,
                                     CommandId::SpacingWide,
                                     CommandId::DirectionVertical,
                                     CommandId::RowsTwo,
                                     CommandId::FrameRound,
                                     CommandId::FormatLength,
                                     CommandId::FormatRepeat,
                                     CommandId::FixedFont3mmFull,
                                     CommandId::EditCut,
                                     CommandId::EditCopy};
  // AddPages leaves nothing selected, so every command in the list starts disabled.
  for (CommandId id : needSelection) {
    EXPECT_FALSE(frame->Action(id)->isEnabled()) << frame->Action(id)->objectName().toStdString();
  }
  EXPECT_TRUE(frame->Action(CommandId::InsertPage)->isEnabled());
  EXPECT_TRUE(frame->Action(CommandId::FileSave)->isEnabled());

  ClickCell(1, PageColumn::Content);
  for (CommandId id : needSelection) {
    EXPECT_TRUE(frame->Action(id)->isEnabled()) << frame->Action(id)->objectName().toStdString();
  }
  EXPECT_FALSE(frame->Action(CommandId::FormatFont)->isEnabled());  // text mode at start
  EXPECT_TRUE(frame->Action(CommandId::MovePageUp)->isEnabled());
  // The print mode is changed on the settings directly, which does not refresh the actions;
  // UpdateActions is called so the font commands swap their states.
  Doc().Settings().printMode = PrintMode::Graphic;
  frame->UpdateActions();
  EXPECT_TRUE(frame->Action(CommandId::FormatFont)->isEnabled());
  EXPECT_FALSE(frame->Action(CommandId::FixedFont3mmFull)->isEnabled());

  // Ctrl+Up moves the selected page from row 1 to row 0; at the top there is nowhere to move, so
  // MovePageUp turns off.
  Key(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Pages().FirstSelected(), 0);
  EXPECT_FALSE(frame->Action(CommandId::MovePageUp)->isEnabled());
}

TEST_F(WindowTest, SoundSwitch) {
  QAction* sound = frame->Action(CommandId::ToggleSound);
  EXPECT_EQ(sound->text().toStdString(), "关闭声音提示");
  sound->trigger();
  // The default passed to GetInt is the opposite of the expected value, so the check fails if the
  // key was never written.
  EXPECT_EQ(profile.GetInt("Preview", "Sound", 1), 0);
  EXPECT_EQ(sound->text().toStdString(), "打开声音提示");
  sound->trigger();
  EXPECT_EQ(profile.GetInt("Preview", "Sound", 0), 1);
}

// A second document and view, separate from the fixture's frame, shrunk to 50x40 to show the
// list's minimum size holds below that.
TEST_F(WindowTest, ListNeverSmallerThan90By60) {
  LabelDocument other(prompt, profile);
  KelvoraView view(other);
  view.resize(50, 40);
  view.show();
  QApplication::processEvents();
  EXPECT_EQ(view.PageList().size(), QSize(90, 60));
}

// Answers are queued before each action that asks: Cancel keeps the window open, so close returns
// false.
TEST_F(WindowTest, ClosingAsksTheSaveQuestion) {
  AddPages(1);
  Doc().SetModified(true);
  prompt.Answer(MsgAnswer::Cancel);
  EXPECT_FALSE(frame->close());
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"页面修改过，保存吗？"});
  prompt.Answer(MsgAnswer::No);
  // Answered No, the Ctrl+D key asks the same question again, making two messages, and the window
  // ends up hidden.
  Key(Qt::Key_D, Qt::ControlModifier);  // the close-document key asks too
  EXPECT_EQ(prompt.messages.size(), 2u);
  EXPECT_FALSE(frame->isVisible());
}

TEST_F(WindowTest, ManualMissing) {
  // The only candidate path does not exist, so the manual command must report the missing file;
  // the candidates are cleared right after so later tests do not see that path.
  SetUserManualCandidates({"/nonexistent/Kelvora.chm"});
  Command(CommandId::HelpManual);
  SetUserManualCandidates({});
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"找不到系统帮助文件Kelvora.chm!"});
}

// Constructs the fixture with its flag set to true; each round of the test below shows the splash
// itself.
class SplashTest : public WindowTest {
 protected:
  SplashTest() : WindowTest(true) {}
};

// Each key, pressed while the splash is up, closes the splash and opens the print settings dialog
// once; its usual action does not run.
TEST_F(SplashTest, KeyClosesSplashAndOpensSettingsOnce) {
  // F5 and F6 are shortcuts of the main window, Return is the list's own key.
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
  };
  const Case keys[] = {
      {Qt::Key_F5, Qt::NoModifier}, {Qt::Key_F6, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}};
  Doc().OnInsertPage();  // a page for Return to work on
  const bool previewShown = View().Preview()->isVisible();
  for (const Case& k : keys) {
    // Both are reset each round, so a dialog or modification from the previous key cannot carry
    // over.
    dialogs.clear();
    Doc().SetModified(false);
    frame->ShowSplash();
    ASSERT_TRUE(SplashWnd::Exists());
    QWidget* splash = frame->findChild<QWidget*>("splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(390, 260));
    // The splash does not take the keys from the main window: the key goes to the list there.
    QApplication::setActiveWindow(frame.get());
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key(k.key), k.mods);  // swallowed
    QApplication::processEvents();
    EXPECT_FALSE(SplashWnd::Exists()) << k.key;
    EXPECT_EQ(Pages().Count(), 1) << k.key;
    EXPECT_EQ(List().ActiveEditor(), nullptr) << k.key;
    EXPECT_TRUE(prompt.fileRequests.empty()) << k.key;
    // dialogs holds the title of each dialog opened; exactly one entry means the settings opened
    // once for the key.
    EXPECT_EQ(dialogs, std::vector<std::string>{"打印设置"}) << k.key;
    EXPECT_EQ(View().Preview()->isVisible(), previewShown) << k.key;
    EXPECT_TRUE(View().PrintReady());
  }
}

// The format menu groups its items with two separators, which follow the spacing and frame
// submenus; neither submenu may end in a separator of its own.
TEST_F(WindowTest, FormatMenuSeparatorsFollowTheSpacingAndFrameSubmenus) {
  QMenu* format = frame->Menu(QString::fromUtf8("格式(&O)"));
  ASSERT_NE(format, nullptr);
  QStringList items;
  for (QAction* a : format->actions()) items << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(items, (QStringList{"字体...", "固定字体", "字间距", "-", "方向", "行数", "边框", "-",
                                "长度...", "次数...", "代码..."}));
  // A submenu is addressed by its parent's text and its own, joined by "/".
  for (const char* sub : {"格式(&O)/字间距", "格式(&O)/边框"}) {
    const QList<QAction*> actions = frame->Menu(QString::fromUtf8(sub))->actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_FALSE(actions.last()->isSeparator()) << sub;
  }
}

// Each "&" of the path is doubled in the action text so Qt does not take it for a mnemonic; the
// leading "&1" stays single and underlines the number.
TEST_F(WindowTest, RecentFileWithAnAmpersandShowsIt) {
  View().Files().Recent().Add("/home/u/R&D/a&b.lab");
  frame->UpdateActions();
  QAction* first = frame->Action(CommandId::FileRecent1);
  EXPECT_EQ(first->text().toStdString(), "&1 /home/u/R&&D/a&&b.lab");
  // As the menu shows it: the number underlined, every "&" of the path as it is.
  EXPECT_EQ(first->iconText().toStdString(), "1 /home/u/R&D/a&b.lab");
}

// The preview starts visible and a window owned by the view is open; closing the frame must hide
// or delete both, while the profile keeps the preview as shown.
TEST_F(WindowTest, ClosingTheWindowClosesItsOwnWindowsAndKeepsThePreviewChoice) {
  ASSERT_NE(View().Preview(), nullptr);
  ASSERT_TRUE(View().Preview()->isVisible());
  QPointer<QWidget> manual = new QWidget(&View(), Qt::Window);
  // WA_DeleteOnClose lets the QPointer turn null once the deferred delete runs, which is how the
  // test knows the window was closed.
  manual->setAttribute(Qt::WA_DeleteOnClose);
  manual->show();
  ASSERT_TRUE(frame->close());
  QApplication::closeAllWindows();  // what Qt does as the program quits
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(manual.isNull());
  EXPECT_FALSE(View().Preview()->isVisible());
  // A default of -1 makes a missing key fail; 1 records that the preview was on when the window
  // closed.
  EXPECT_EQ(profile.GetInt("Preview", "DispPreview", -1), 1);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
  }
}

// The /Embedding and -automation switches turn the splash off; a plain start or a file path keeps
// it, and the path becomes fileToOpen unchanged.
TEST(StartOptions, EmbeddingAndAutomationSwitches) {
  EXPECT_FALSE(ParseStartOptions({"kelvora", "/Embedding"}).splash);
  EXPECT_FALSE(ParseStartOptions({"kelvora", "-automation"}).splash);
  EXPECT_TRUE(ParseStartOptions({"kelvora"}).splash);
  StartOptions o = ParseStartOptions({"kelvora", "/home/u/a.lab"});
  EXPECT_TRUE(o.splash);
  EXPECT_EQ(o.fileToOpen, "/home/u/a.lab");
}

// A file name that is not UTF-8 (GBK, as older systems wrote them) is opened byte for byte.
TEST(StartOptions, FileNameThatIsNotUtf8Opens) {
  testing::TempDir dir;
  const std::string path = dir.File("\xCE\xC4\xBC\xFE.lab");  // 文件 in GBK
  testing::ScriptedPrompt prompt;
  IniProfile profile;
  LabelDocument written(prompt, profile);
  written.Pages().InsertPages(0, {LabelPage::NewPage()}, false);
  // One page is written and then read back through the path ParseStartOptions returned; the read
  // returns 1 and raises no message.
  ASSERT_TRUE(WriteLabelFile(written, path));
  const StartOptions o = ParseStartOptions({"kelvora", path});
  EXPECT_EQ(o.fileToOpen, path);
  LabelDocument read(prompt, profile);
  EXPECT_EQ(ReadLabelFile(read, o.fileToOpen, false), 1);
  EXPECT_TRUE(prompt.messages.empty());
}

}  // namespace
}  // namespace kelvora
