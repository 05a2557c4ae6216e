/*
 * Tests the file commands of DocumentFiles over a LabelDocument: open, new, save, save as, closing
 * the frame and the recent-file list. Each test feeds answers and chosen file names through the
 * scripted prompt, runs one command and checks the pages, the path, the modified flag, the title
 * hook, the prompts shown and the profile. Files are made in a temporary folder that is also the
 * working folder, so the untitled name 未命名.lab resolves inside it. MakeFile writes a project
 * through a second document, leaving the fixture's document, prompt and profile untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "doc_fixture.h"
#include "document/open_label_file.h"
#include "platform/profile_keys.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::DocTest;
using testing::ReadBytes;
using testing::ScopedWorkingDir;
using testing::TempDir;
using testing::WriteBytes;

// The YesNoCancel question shown before a modified document is replaced or closed; several tests
// compare the prompt texts against it.
const char kSaveQuestion[] = "页面修改过，保存吗？";
// Shown with an information icon when a recent entry names a file that no longer exists.
const char kNotFound[] = "查找不到该文件，文件可能已经被移动或者删除!";

class FileCommandsTest : public DocTest {
 protected:
  // A label project file with the given page contents.
  std::string MakeFile(const std::string& name, const std::vector<std::string>& contents) {
    // A separate prompt and profile keep the file-making steps out of the fixture's recorded
    // messages and profile.
    testing::ScriptedPrompt p;
    IniProfile prof;
    LabelDocument other(p, prof);
    for (size_t i = 0; i < contents.size(); ++i) {
      // A row is inserted first so SetPage has a row to overwrite; the page then carries the same
      // number text and the given content, e.g. {"x","y"} gives rows PageNumberText(0) and
      // PageNumberText(1).
      other.Pages().InsertRow(static_cast<int>(i), PageNumberText(static_cast<int>(i)));
      LabelPage page = LabelPage::NewPage();
      page[PageColumn::Number] = PageNumberText(static_cast<int>(i));
      page[PageColumn::Content] = contents[i];
      other.Pages().SetPage(static_cast<int>(i), page);
    }
    std::string path = dir.File(name);
    EXPECT_TRUE(WriteLabelFile(other, path));
    return path;
  }
  TempDir dir;
  // Declared after dir so the folder exists before it becomes the working folder; untitled saves
  // in later tests therefore land in dir.
  ScopedWorkingDir cwd{dir.Path()};
};

// A fresh document has the untitled path, a title made of the program prefix and that path, and
// save, save as and recent entry 1 all disabled.
TEST_F(FileCommandsTest, StartState) {
  EXPECT_EQ(files.Path(), "未命名.lab");
  EXPECT_EQ(files.Title(), "[标签打印程序] - 未命名.lab");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(files.OnUpdateFileSave());
  EXPECT_FALSE(files.OnUpdateFileSaveAs());
  EXPECT_FALSE(files.OnUpdateRecentFile(1));
}

// One open request is made with the label filter, the default extension and the current path as
// initial name; afterwards the pages, path, recent entry 1 and the title announced through the
// hooks all follow the chosen file.
TEST_F(FileCommandsTest, OpenReadsTheChosenFile) {
  std::string path = MakeFile("a.lab", {"x", "y"});
  prompt.Choose(path);
  files.OnFileOpen();
  ASSERT_EQ(prompt.fileRequests.size(), 1u);
  const FileRequest& r = prompt.fileRequests[0];
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.filter, "标签文件(*.lab)|*.lab|所有文件(*.*)|*.*|");
  EXPECT_EQ(r.defaultExt, "lab");
  EXPECT_EQ(r.initialName, "未命名.lab");
  EXPECT_EQ(Column(PageColumn::Content), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(files.Path(), path);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(files.Recent().Entry(1), path);
  EXPECT_EQ(hooks.calls.back(), "title:[标签打印程序] - " + path);
}

TEST_F(FileCommandsTest, OpenOfFileWithoutPagesKeepsPathAndPages) {
  AddPages({"mine"});
  doc.SetModified(false);
  std::string path = MakeFile("empty.lab", {});
  std::string bytes = ReadBytes(path);
  // The header is a 2-byte length, 24 identifier letters, a zero, then the material field's 2-byte
  // length, so byte 29 is the material value.
  bytes[29] = 2;  // material 标签
  WriteBytes(path, bytes);
  prompt.Choose(path);
  files.OnFileOpen();
  // A file holding no pages is not an error: no message, the path, pages and recent list stay, and
  // only the material setting is taken over.
  EXPECT_TRUE(prompt.messages.empty());
  EXPECT_EQ(files.Path(), "未命名.lab");
  EXPECT_EQ(Column(PageColumn::Content), std::vector<std::string>{"mine"});
  EXPECT_EQ(doc.Settings().material, 2);
  EXPECT_EQ(files.Recent().Count(), 0);
}

TEST_F(FileCommandsTest, SaveQuestionAnswers) {
  struct Case {
    MsgAnswer answer;
    bool opens;          // the open dialog comes
    bool untitledSaved;  // 未命名.lab was written in the working folder
  };
  const Case cases[] = {
      {MsgAnswer::Cancel, false, false},
      {MsgAnswer::No, true, false},
      {MsgAnswer::Yes, true, true},
  };
  // Cancel stops before the open dialog; No goes on without saving; Yes writes the untitled file
  // into the working folder and clears the modified flag. No file is chosen afterwards, so the
  // path stays untitled in every case.
  for (const auto& c : cases) {
    // Removed each round so exists() reflects only this round's answer.
    std::filesystem::remove(dir.File("未命名.lab"));
    prompt.Reset();
    doc.Pages().Clear();
    AddPages({"a"});
    doc.SetModified(true);
    prompt.Answer(c.answer);
    files.OnFileOpen();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, kSaveQuestion);
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(prompt.fileRequests.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(std::filesystem::exists(dir.File("未命名.lab")), c.untitledSaved);
    EXPECT_EQ(files.Path(), "未命名.lab");
    EXPECT_EQ(doc.IsModified(), !c.untitledSaved);
  }
}

// After answering No, New empties the store, clears the columns flag and the modified flag, asks
// for print setup, and enters the untitled name into the recent list as an absolute path in the
// working folder.
TEST_F(FileCommandsTest, NewClearsAndOpensPrintSetup) {
  AddPages({"a"});
  doc.SetModified(true);
  prompt.Answer(MsgAnswer::No);
  files.OnFileNew();
  EXPECT_EQ(doc.Pages().Count(), 0);
  EXPECT_FALSE(doc.Pages().ColumnsAreSetUp());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(hooks.calls.back(), "print-setup");
  EXPECT_EQ(files.Recent().Entry(1), dir.Path() + "/未命名.lab");
}

TEST_F(FileCommandsTest, SaveOfUntitledGoesToSaveAs) {
  AddPages({"a"});
  doc.SetModified(true);
  // A name the user chose as 未命名.lab still counts as untitled.
  for (int round = 0; round < 2; ++round) {
    prompt.Choose(dir.File("sub-未命名.lab"));
    files.OnFileSave();
    // Every round shows a save dialog with an overwrite prompt, so the request count grows by one
    // per round.
    ASSERT_EQ(prompt.fileRequests.size(), static_cast<size_t>(round + 1));
    EXPECT_TRUE(prompt.fileRequests.back().save);
    EXPECT_TRUE(prompt.fileRequests.back().overwritePrompt);
  }
  EXPECT_EQ(files.Path(), dir.File("sub-未命名.lab"));
  EXPECT_FALSE(doc.IsModified());

  // Once saved under a name not counted as untitled, Save writes at once: the request count stays
  // at three, and the recent list holds the newest name first.
  prompt.Choose(dir.File("named.lab"));
  files.OnFileSaveAs();
  doc.Pages().SetText(0, PageColumn::Content, "b");
  doc.SetModified(true);
  files.OnFileSave();  // now no dialog
  EXPECT_EQ(prompt.fileRequests.size(), 3u);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(files.Recent().Entries(),
            (std::vector<std::string>{dir.File("named.lab"), dir.File("sub-未命名.lab")}));
}

TEST_F(FileCommandsTest, FailedSaveKeepsModifiedAndStopsClosing) {
  AddPages({"a"});
  doc.SetModified(true);
  // The folder does not exist, so Save As fails: the flag stays set and the path is not changed to
  // the chosen name.
  prompt.Choose(dir.File("missing/x.lab"));
  files.OnFileSaveAs();
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(files.Path(), "未命名.lab");

  // A folder taking the untitled file's name makes the Yes answer's write fail, so CanCloseFrame
  // refuses and the write error follows the question; No lets the frame close, and an unmodified
  // document closes without any question.
  std::filesystem::create_directory(dir.File("未命名.lab"));  // the write must fail
  prompt.Reset();
  prompt.Answer(MsgAnswer::Yes);
  EXPECT_FALSE(files.CanCloseFrame());
  EXPECT_EQ(prompt.Texts(),
            (std::vector<std::string>{kSaveQuestion,
                                      "打开标签文件时出错！\n请查看该文件是否正在被使用。"}));
  prompt.Reset();
  prompt.Answer(MsgAnswer::No);
  EXPECT_TRUE(files.CanCloseFrame());
  doc.SetModified(false);
  prompt.Reset();
  EXPECT_TRUE(files.CanCloseFrame());
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(FileCommandsTest, RecentFiles) {
  std::string a = MakeFile("a.lab", {"A"});
  std::string b = MakeFile("b.lab", {"B"});
  std::string c = MakeFile("c.lab", {"C"});
  // Opening a, b, c in turn leaves the list newest first: {c, b, a}.
  for (const std::string& p : {a, b, c}) {
    prompt.Choose(p);
    files.OnFileOpen();
  }
  EXPECT_EQ(files.Recent().Entries(), (std::vector<std::string>{c, b, a}));

  // Entry 3 is a; opening it moves it to the top, giving {a, c, b}.
  files.OnOpenRecentFile(3);
  EXPECT_EQ(Column(PageColumn::Content), std::vector<std::string>{"A"});
  EXPECT_EQ(files.Recent().Entries(), (std::vector<std::string>{a, c, b}));
  // Entries 1..3 reach the profile at once in their new order.
  EXPECT_EQ(profile.GetString(PROFILE_RECENT, "File1"), a);
  EXPECT_EQ(profile.GetString(PROFILE_RECENT, "File2"), c);
  EXPECT_EQ(profile.GetString(PROFILE_RECENT, "File3"), b);

  std::filesystem::remove(b);
  // Entry 3 is now b, which was removed: the not-found message appears, the list still holds three
  // entries and the open document stays a.
  files.OnOpenRecentFile(3);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{kNotFound});
  EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Information);
  EXPECT_EQ(files.Recent().Count(), 3);
  EXPECT_EQ(files.Path(), a);

  // Only entries 1..Count() exist; entry 4 shows nothing and changes nothing.
  files.OnOpenRecentFile(4);  // no such entry: nothing
  EXPECT_EQ(prompt.messages.size(), 1u);

  files.SaveRecentFiles();
  RecentFileList loaded;
  loaded.Load(profile);
  // Saving and loading through the same profile gives back the same list in the same order.
  EXPECT_EQ(loaded.Entries(), files.Recent().Entries());
}

TEST_F(FileCommandsTest, RecentFileAsksWhenTheTextEditorIsOpen) {
  std::string a = MakeFile("a.lab", {"A"});
  files.Recent().Add(a);
  AddPages({"x"});
  doc.SetModified(false);
  // With the text editor open the editor is closed keeping its text, and the save question is
  // asked although the document was marked unmodified; Cancel then leaves the pages as they were.
  hooks.editorOpen = hooks.textEditor = true;
  prompt.Answer(MsgAnswer::Cancel);
  files.OnOpenRecentFile(1);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{kSaveQuestion});
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"close-keep"});
  EXPECT_EQ(Column(PageColumn::Content), std::vector<std::string>{"x"});
}

TEST_F(FileCommandsTest, PathWithLineBreaksIsOpenedButNotStoredInTheProfile) {
  // Opened and then the window closed: the recent files reach the profile file.
  std::filesystem::create_directories(dir.File("report\n[Ports]\nLPT1=/dev"));
  // The slashes in the name place the file in the folder made above; the name itself holds line
  // breaks and a section header.
  const std::string path = MakeFile("report\n[Ports]\nLPT1=/dev/tty1\n;.lab", {"x"});
  const std::string good = MakeFile("good.lab", {"y"});
  // A profile backed by a file, unlike the fixture's in-memory one, so its bytes can be compared
  // exactly.
  IniProfile file(dir.File("Kelvora.ini"));
  LabelDocument window(prompt, file);
  DocumentFiles windowFiles(window);
  ASSERT_TRUE(windowFiles.OpenDocumentFile(good));
  ASSERT_TRUE(windowFiles.OpenDocumentFile(path));
  EXPECT_EQ(windowFiles.Path(), path);
  // The file opens, but its path is kept out of the recent list, so the list holds only good.
  EXPECT_EQ(windowFiles.Recent().Entries(), std::vector<std::string>{good});
  windowFiles.SaveRecentFiles();

  const IniProfile after(dir.File("Kelvora.ini"));
  EXPECT_EQ(ReadBytes(dir.File("Kelvora.ini")), "[Recent File List]\nFile1=" + good + "\n");
  EXPECT_FALSE(after.HasKey(PROFILE_PORTS, "LPT1"));
  // No ports key was written, so LPT1 reads its default device.
  EXPECT_EQ(ReadPortDevice(after, "LPT1"), "/dev/lp0");
}

// A name that ends (or begins) with a blank is another file: the chooser asked about that one,
// so that is the one written, remembered and opened again.
TEST_F(FileCommandsTest, PathsAreUsedExactlyAsChosen) {
  const std::string victim = MakeFile("victim.lab", {"kept"});
  const std::string blank = dir.File("victim.lab ");
  IniProfile file(dir.File("Kelvora.ini"));
  LabelDocument window(prompt, file);
  DocumentFiles windowFiles(window);
  window.Pages().InsertPages(0, {LabelPage::NewPage()}, false);
  window.Pages().SetText(0, PageColumn::Content, "new");
  prompt.Choose(blank);
  windowFiles.OnFileSaveAs();
  EXPECT_EQ(windowFiles.Path(), blank);
  ASSERT_TRUE(std::filesystem::exists(blank));
  // Read through another document: the file without the blank still holds its old page.
  LabelDocument check(prompt, profile);
  ASSERT_EQ(ReadLabelFile(check, victim, false), 1);
  EXPECT_EQ(check.Pages().GetText(0, PageColumn::Content), "kept");

  // The recent-file list keeps the blank through the profile.
  windowFiles.SaveRecentFiles();
  // The name ending in a blank is written quoted, so reading the profile gives the blank back.
  EXPECT_EQ(ReadBytes(dir.File("Kelvora.ini")), "[Recent File List]\nFile1=\"" + blank + "\"\n");
  IniProfile again(dir.File("Kelvora.ini"));
  LabelDocument later(prompt, again);
  DocumentFiles laterFiles(later);
  // A new DocumentFiles loads the recent list from its profile on construction.
  EXPECT_EQ(laterFiles.Recent().Entry(1), blank);
  laterFiles.OnOpenRecentFile(1);
  EXPECT_EQ(laterFiles.Path(), blank);
  EXPECT_EQ(later.Pages().GetText(0, PageColumn::Content), "new");

  // Open takes the name as it is: " victim.lab" is no file.
  prompt.Reset();
  prompt.Choose(dir.File(" victim.lab"));
  // The file with a leading blank does not exist: one message, and the path stays where it was.
  laterFiles.OnFileOpen();
  EXPECT_EQ(laterFiles.Path(), blank);
  EXPECT_EQ(prompt.messages.size(), 1u);
}

TEST_F(FileCommandsTest, RecentFileListRules) {
  // Each name is stored as an absolute path in the working folder, and the oldest drops off past
  // three: one; two, one; one, two; three, one, two; four, three, one.
  RecentFileList list;
  list.Add("one.lab");
  list.Add(dir.File("two.lab"));
  list.Add("./one.lab");  // the same file moves up
  list.Add("three.lab");
  list.Add("four.lab");
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{dir.File("four.lab"), dir.File("three.lab"),
                                                      dir.File("one.lab")}));
}

}  // namespace
}  // namespace kelvora
