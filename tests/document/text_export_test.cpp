/*
 * Tests exporting page contents as text. EncodeExportText joins the pages' contents into lines
 * ended by CR LF, and ExportPagesToFile writes them or refuses with -1. OnFileExport runs the
 * whole command through the fixture's prompt: the range question when pages are selected, the save
 * chooser, the write, and a result or error message. DocTest supplies doc, prompt, hooks and
 * helpers such as AddPages and Select; prompt records each request and plays back the answers and
 * file names set with Answer and Choose.
 */
#include "document/text_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "doc_fixture.h"
#include "document/text_import.h"
#include "platform/gbk.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::DocTest;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The exact question text, leading spaces included.
constexpr char kAskRange[] =
    "           请选择导出页面内容范围。\n[是]导出选中的页面内容，[否]导出全部页面内容。";

class TextExport : public DocTest {
 protected:
  // A fresh temporary directory for each test's output files.
  TempDir dir;
};

TEST_F(TextExport, BytesAreContentsWithCrLf) {
  AddPages({"A", "", "BC"});
  // With false every page is written, and an empty content gives an empty line.
  EXPECT_EQ(EncodeExportText(doc.Pages(), false), "A\r\n\r\nBC\r\n");

  const std::string chinese = Utf8ToGbk("标签\\A01");
  AddPages({chinese});
  // Rows 1 and 3 are the empty page and the added one, so the text is an empty line and then the
  // GBK content, and the count receives 2.
  Select({1, 3});
  int count = 0;
  EXPECT_EQ(EncodeExportText(doc.Pages(), true, &count), "\r\n" + chinese + "\r\n");
  EXPECT_EQ(count, 2);
}

// A page whose content holds a line break (from a file written elsewhere, a pasted block, built
// JSON) would come back as more pages than went out: the export is refused with the page named,
// and nothing is written. Without it, the file imports as the same pages.
TEST_F(TextExport, LineBreaksInAPageAreRefusedAndARoundTripKeepsThePages) {
  const std::string path = dir.File("out.txt");
  AddPages({"A", "B\r\nC", "D\nE", "F"});
  // Rows 1 and 2 both hold a break, but the message names only the first, as page 2.
  EXPECT_EQ(ExportPagesToFile(doc, path, false), -1);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{Format(Msg::ExportLineBreak, 2)});
  EXPECT_FALSE(std::filesystem::exists(path));

  Select({2});
  prompt.Reset();
  EXPECT_EQ(ExportPagesToFile(doc, path, true), -1);
  // With a selection only row 2 is checked, so the message names page 3.
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{Format(Msg::ExportLineBreak, 3)});

  doc.Pages().ClearSelection();
  Select({0, 3});
  prompt.Reset();
  // Rows 0 and 3 hold no break, so the export succeeds and a fresh document reads back the same
  // two contents.
  ASSERT_EQ(ExportPagesToFile(doc, path, true), 2);
  LabelDocument back(prompt, profile);
  EXPECT_EQ(ImportPagesFromFile(back, path), 2);
  EXPECT_EQ(back.Pages().GetText(0, PageColumn::Content), "A");
  EXPECT_EQ(back.Pages().GetText(1, PageColumn::Content), "F");
}

TEST_F(TextExport, WithoutSelectionExportsAllWithoutAsking) {
  AddPages({"A", "", "BC"});
  // The next save chooser returns this path.
  prompt.Choose(dir.File("out.txt"));
  OnFileExport(doc);

  ASSERT_EQ(prompt.fileRequests.size(), 1u);
  const FileRequest& r = prompt.fileRequests[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.filter, "导出页面信息(*.txt)|*.txt|所有文件(*.*)|*.*|");
  EXPECT_EQ(r.defaultExt, "txt");
  EXPECT_EQ(r.initialName, "");
  EXPECT_TRUE(r.overwritePrompt);
  EXPECT_TRUE(r.hideReadOnly);

  EXPECT_EQ(ReadBytes(dir.File("out.txt")), "A\r\n\r\nBC\r\n");
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].text, "导出完毕！共导出3个页面数据。");
  EXPECT_EQ(prompt.messages[0].caption, "提示信息");
  EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Information);
  // Exporting does not mark the document as modified.
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(TextExport, RangeQuestion) {
  struct Case {
    MsgAnswer answer;
    const char* written;  // nullptr: the command stops before the file chooser
  };
  // Yes exports the selected pages, No exports all, and Cancel ends the command after the
  // question.
  const Case cases[] = {
      {MsgAnswer::Yes, "B\r\nD\r\n"},
      {MsgAnswer::No, "A\r\nB\r\nC\r\nD\r\n"},
      {MsgAnswer::Cancel, nullptr},
  };
  AddPages({"A", "B", "C", "D"});
  Select({1, 3});
  for (const Case& c : cases) {
    prompt.Reset();
    // Removing the file first means each case reads only what it wrote itself.
    std::remove(dir.File("out.txt").c_str());
    prompt.Answer(c.answer);
    prompt.Choose(dir.File("out.txt"));
    OnFileExport(doc);

    ASSERT_FALSE(prompt.messages.empty());
    const MessageRequest& q = prompt.messages[0];
    EXPECT_EQ(q.text, kAskRange);
    EXPECT_EQ(q.caption, "提示信息");
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(q.defaultButton, MsgAnswer::No);
    if (c.written == nullptr) {
      EXPECT_TRUE(prompt.fileRequests.empty());
      EXPECT_EQ(prompt.messages.size(), 1u);
      continue;
    }
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), c.written);
  }
  // The document is left as it was.
  EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(TextExport, NothingChosenNothingWritten) {
  AddPages({"A"});
  // No name is set yet, so the chooser is cancelled; an empty name below counts as cancelled too,
  // and neither run writes a file or shows a message.
  OnFileExport(doc);  // chooser cancelled
  prompt.Choose("");
  OnFileExport(doc);
  EXPECT_EQ(prompt.fileRequests.size(), 2u);
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(TextExport, UnwritableFileGivesMessageAndKeepsOldFile) {
  AddPages({"A"});
  WriteBytes(dir.File("ro.txt"), "old");
  ::chmod(dir.File("ro.txt").c_str(), 0444);
  // A path under a missing directory and the directory itself both fail to open as files.
  std::vector<std::string> paths = {dir.File("no/such/dir.txt"), dir.Path()};
  if (::geteuid() != 0) paths.push_back(dir.File("ro.txt"));  // root may write anything
  for (const std::string& path : paths) {
    prompt.Reset();
    prompt.Choose(path);
    OnFileExport(doc);
    ASSERT_EQ(prompt.messages.size(), 1u) << path;
    EXPECT_EQ(prompt.messages[0].text, "打开导出文件时出错！\n请查看该文件是否正在被使用。");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Warning);
  }
  // A failed open leaves the old file's bytes in place.
  EXPECT_EQ(ReadBytes(dir.File("ro.txt")), "old");
}

TEST_F(TextExport, DisabledWithoutPages) {
  // With no pages the command is disabled, and running it anyway opens no chooser.
  EXPECT_FALSE(OnUpdateFileExport(doc));
  prompt.Choose(dir.File("out.txt"));
  OnFileExport(doc);
  EXPECT_TRUE(prompt.fileRequests.empty());
  AddPages({"A"});
  EXPECT_TRUE(OnUpdateFileExport(doc));
}

TEST_F(TextExport, OpenEditorCommitsFirst) {
  AddPages({"A"});
  hooks.editorOpen = true;
  prompt.Choose(dir.File("out.txt"));
  OnFileExport(doc);
  // With an editor open, the command first closes it through the hooks, keeping the edit, which is
  // logged as close-keep.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"close-keep"}));
}

}  // namespace
}  // namespace kelvora
