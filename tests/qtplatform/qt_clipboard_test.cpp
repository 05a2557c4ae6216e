/*
 * Tests that pages copied or cut through ClipboardCommands reach the system clipboard by way of
 * QtClipboard and paste into a second document, carrying both a private MIME block and plain text.
 * Each Window builds its own LabelDocument from UTF-8 contents stored as GBK, and its
 * ScriptedPrompt answers any question asked during paste. The fixture clears the shared system
 * clipboard before every test so no earlier data leaks in. Plain text from other programs is
 * refused on paste, while GetPages still hands it back as GBK. Imports of UTF-8 and GBK files give
 * identical pages that also survive a copy and paste.
 */
#include "qtplatform/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMimeData>

#include "document/clipboard_block.h"
#include "document/clipboard_commands.h"
#include "document/text_import.h"
#include "document/vocabulary.h"
#include "platform/gbk.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::ScriptedPrompt;
using testing::TempDir;
using testing::WriteBytes;
using Lines = std::vector<std::string>;

// One document of a window: its prompt, its clipboard commands over the system clipboard.
struct Window {
  // Contents arrive as UTF-8 and are stored as GBK; columns are set up only when there is at least
  // one page, then the pages go in at the start and are renumbered from the first row.
  explicit Window(const Lines& contentsUtf8) {
    std::vector<LabelPage> pages;
    for (const auto& c : contentsUtf8) {
      LabelPage p = LabelPage::NewPage();
      p[PageColumn::Content] = Utf8ToGbk(c);
      pages.push_back(p);
    }
    if (!pages.empty()) doc.Pages().SetUpColumns();
    doc.Pages().InsertPages(0, std::move(pages), false);
    doc.Pages().Renumber(0);
  }
  // Clears any earlier selection first, so exactly the listed rows end up selected.
  void Select(std::initializer_list<int> rows) {
    doc.Pages().ClearSelection();
    for (int r : rows) doc.Pages().SetState(r, true, false);
  }
  Lines Contents() const {
    Lines out;
    for (int i = 0; i < doc.Pages().Count(); ++i) {
      out.push_back(GbkToUtf8(doc.Pages().GetText(i, PageColumn::Content)));
    }
    return out;
  }

  ScriptedPrompt prompt;
  IniProfile profile;
  LabelDocument doc{prompt, profile};
  QtClipboard clipboard;
  ClipboardCommands cmds{doc, clipboard};
};

class QtClipboardTest : public ::testing::Test {
 protected:
  // The system clipboard is shared by every test; emptying it here is what makes the
  // empty-clipboard check in TextOfAnotherProgramIsRefused hold.
  void SetUp() override { QGuiApplication::clipboard()->clear(); }
};

TEST_F(QtClipboardTest, CopyInOneDocumentPasteInAnother) {
  Window a({"标签1", "B2", "C3"});
  a.doc.Pages().SetText(2, PageColumn::Frame, gbk::FRAME_ROUND_TEXT);
  a.Select({0, 2});
  ASSERT_TRUE(a.cmds.OnUpdateEditCopy());
  a.cmds.OnEditCopy();

  // Our bytes under our own type, readable text for everyone else.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat(PAGES_MIME_TYPE));
  EXPECT_EQ(data->data(PAGES_MIME_TYPE).toStdString(), EncodeClipboardBlock(a.doc.Pages()));
  // Only the selected rows 0 and 2 travel, and the plain text gives each content on its own line,
  // each ending in a newline.
  EXPECT_EQ(data->text(), QString::fromUtf8("标签1\nC3\n"));

  Window b({"x", "y"});
  b.Select({1});
  ASSERT_TRUE(b.cmds.OnUpdateEditPaste());
  // Two pages on the clipboard against one selected row makes paste ask whether to insert the
  // extra page, so Yes is scripted beforehand: row 1 is replaced and the second page is inserted
  // after it as number 3.
  b.prompt.Answer(MsgAnswer::Yes);
  b.cmds.OnEditPaste();
  EXPECT_EQ(b.prompt.Texts(), (Lines{"剪切板上页面数大于选中的页面数，插入多出的页面吗?"}));
  EXPECT_EQ(b.Contents(), (Lines{"x", "标签1", "C3"}));
  EXPECT_EQ(b.doc.Pages().GetText(2, PageColumn::Frame), gbk::FRAME_ROUND_TEXT);
  EXPECT_EQ(b.doc.Pages().GetText(2, PageColumn::Number), "3");
  EXPECT_TRUE(b.doc.IsModified());
}

TEST_F(QtClipboardTest, CutInOneDocumentPasteInAnother) {
  Window a({"A", "B", "C"});
  a.Select({1});
  a.cmds.OnEditCut();
  EXPECT_EQ(a.Contents(), (Lines{"A", "C"}));

  Window b({"x"});
  b.Select({0});
  b.cmds.OnEditPaste();
  EXPECT_EQ(b.Contents(), (Lines{"B"}));
  // One page pasted over one selected row replaces it without any question.
  EXPECT_TRUE(b.prompt.messages.empty());
}

TEST_F(QtClipboardTest, TextOfAnotherProgramIsRefused) {
  Window b({"x"});
  b.Select({0});
  EXPECT_FALSE(b.cmds.OnUpdateEditPaste());  // the clipboard is empty

  // Plain text alone makes paste look available, but the paste itself is then rejected with an
  // information message and the document stays unmodified.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("线缆 A1"));
  ASSERT_TRUE(b.cmds.OnUpdateEditPaste());
  b.cmds.OnEditPaste();
  ASSERT_EQ(b.prompt.messages.size(), 1u);
  EXPECT_EQ(b.prompt.messages[0].text, "剪切板上数据格式错误！");
  EXPECT_EQ(b.prompt.messages[0].icon, MsgIcon::Information);
  EXPECT_EQ(b.Contents(), (Lines{"x"}));
  EXPECT_FALSE(b.doc.IsModified());
}

TEST_F(QtClipboardTest, PlainTextArrivesAsGbk) {
  // Line breaks come through as they are; only the characters are converted to GBK.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("\r\n标签"));
  QtClipboard clipboard;
  EXPECT_EQ(clipboard.GetPages(), "\r\n" + Utf8ToGbk("标签"));
}

TEST_F(QtClipboardTest, Utf8AndGbkImportsGiveTheSamePages) {
  const std::string text = "热缩管标签第一行\r\n套管\t二号\r\n透明管三号";
  TempDir dir;
  // The UTF-8 file starts with a byte order mark, and the tab in the second line arrives as a
  // space in the page.
  WriteBytes(dir.File("utf8.txt"), "\xef\xbb\xbf" + text);
  WriteBytes(dir.File("gbk.txt"), Utf8ToGbk(text));

  Window u({}), g({});
  ASSERT_EQ(ImportPagesFromFile(u.doc, dir.File("utf8.txt")), 3);
  ASSERT_EQ(ImportPagesFromFile(g.doc, dir.File("gbk.txt")), 3);
  EXPECT_EQ(u.Contents(), (Lines{"热缩管标签第一行", "套管 二号", "透明管三号"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(u.doc.Pages().Page(i).texts, g.doc.Pages().Page(i).texts);

  // And they travel through the clipboard unchanged.
  u.cmds.OnEditCopy();  // the imported pages are selected
  Window c({"x"});
  c.Select({0});
  // Three pages pasted over one selected row need a scripted Yes to insert the extra two.
  c.prompt.Answer(MsgAnswer::Yes);
  c.cmds.OnEditPaste();
  EXPECT_EQ(c.Contents(), u.Contents());
}

}  // namespace
}  // namespace kelvora
