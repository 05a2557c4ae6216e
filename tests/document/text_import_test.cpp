/*
 * Tests the text import. SplitImportLines cuts text into page contents, ImportTextToGbk turns file
 * bytes into GBK, IsLabelFilePath picks the paths read as label files, and OnFileImport runs the
 * command through the fixture's prompt. Imported pages go in after the first selected page, or at
 * the end without a selection, the numbers follow the new positions, and the imported pages end up
 * selected. Files over the limits, files that can't be read and files without a page-giving line
 * leave the document unmodified with its pages as they were. A label file keeps each page's other
 * columns, while text gives new pages with only Content set.
 */
#include "document/text_import.h"

#include <filesystem>

#include "doc_fixture.h"
#include "document/open_label_file.h"
#include "document/vocabulary.h"
#include "platform/gbk.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::DocTest;
using testing::TempDir;
using testing::WriteBytes;
using Lines = std::vector<std::string>;

TEST(ImportLines, LineRules) {
  // Lengths on either side of the 48-byte page limit.
  const std::string a47(47, 'a'), a48(48, 'a');
  struct Case {
    const char* name;
    std::string text;
    Lines lines;
  };
  // A CR swallows whichever byte follows it, and empty lines give no page. A line longer than 48
  // bytes is cut into 48-byte pages, so 100 bytes give 48 + 48 + 4. Dropped control bytes still
  // count: a47 plus one dropped byte reaches 48, so XY starts a new page. The cut may fall between
  // the two bytes of a GBK character, and 48 bytes followed by a line end give no empty page.
  const Case cases[] = {
      {"CR LF ends a line", "A\r\nB", {"A", "B"}},
      {"CR takes any byte after it", "A\rXB", {"A", "B"}},
      {"lone LF ends a line on this platform", "A\nB", {"A", "B"}},
      {"LF after CR LF is a line of its own", "A\r\n\nB", {"A", "B"}},
      {"CR after a lone LF takes the next byte", "A\n\rBC", {"A", "C"}},
      {"last line without line end", "A\r\nlast", {"A", "last"}},
      {"CR at the very end", "A\r", {"A"}},
      {"empty lines give nothing", "\r\n\r\n\nX\r\n\r\n", {"X"}},
      {"tab becomes a space", "a\tb", {"a b"}},
      {"control bytes dropped",
       std::string("a\x01\x1f\x00"
                   "b",
                   5),
       {"ab"}},
      {"only control bytes", "\x01\x02\x1b\r\n", {}},
      {"0x7f and high bytes stay", "\x7f\xb1\xea", {"\x7f\xb1\xea"}},
      {"100 letters", std::string(100, 'x'), {std::string(48, 'x'), std::string(48, 'x'), "xxxx"}},
      {"48 bytes then CR LF: no empty page", a48 + "\r\nB", {a48, "B"}},
      {"48 bytes then LF", a48 + "\nB", {a48, "B"}},
      {"dropped bytes count towards 48", a47 + "\x01XY", {a47, "XY"}},
      {"tabs count as one", a47 + "\tXY", {a47 + " ", "XY"}},
      {"cut may split a character", a47 + "\xb1\xea", {a47 + "\xb1", "\xea"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitImportLines(c.text), c.lines) << c.name;
}

TEST(ImportLines, EncodingDetection) {
  const std::string gbk = Utf8ToGbk("标签A");
  struct Case {
    const char* name;
    std::string bytes;
    std::string gbk;
  };
  // The UTF-8 mark is dropped, valid UTF-8 is converted, and bytes valid both as UTF-8 and as GBK
  // are kept as GBK. A character GBK lacks becomes "?"; after a UTF-8 mark each byte that is not
  // UTF-8 becomes "?", and a UTF-16LE mark makes the rest read as UTF-16LE.
  const Case cases[] = {
      {"UTF-8 with a mark", "\xef\xbb\xbf标签A", gbk},
      {"UTF-8 without a mark", "标签A", gbk},
      {"GBK stays", gbk, gbk},
      {"ASCII stays", "plain\r\n", "plain\r\n"},
      {"mark dropped from ASCII", "\xef\xbb\xbfplain", "plain"},
      {"outside GBK becomes ?", "a😀b", "a?b"},
      {"mark with bytes that are not UTF-8", "\xef\xbb\xbf\xb1\xea", "??"},
      {"GBK 1路, valid UTF-8 as well", "1\xc2\xb7\r\n", "1\xc2\xb7\r\n"},
      {"UTF-16LE with a mark",
       std::string("\xff\xfe"
                   "A\0B\0",
                   6),
       "AB"},
  };
  for (const Case& c : cases) EXPECT_EQ(ImportTextToGbk(c.bytes), c.gbk) << c.name;
}

TEST(ImportLines, LabelFileByName) {
  struct Case {
    const char* path;
    bool lab;
  };
  // A path is a label file when it ends in "lab" in any case, with or without a dot before it.
  const Case cases[] = {{"a.lab", true},      {"a.Lab", true}, {"A.LAB", true},
                        {"/x/catalab", true}, {"lab", true},   {"a.txt", false},
                        {"a.lab.txt", false}, {"a.la", false}, {"ab", false}};
  for (const Case& c : cases) EXPECT_EQ(IsLabelFilePath(c.path), c.lab) << c.path;
}

class TextImport : public DocTest {
 protected:
  // Writes the bytes into the test directory and returns the path, ready for Import.
  std::string TextFile(const std::string& bytes, const char* name = "in.txt") {
    WriteBytes(dir.File(name), bytes);
    return dir.File(name);
  }
  // The command's open chooser returns this path.
  void Import(const std::string& path) {
    prompt.Choose(path);
    OnFileImport(doc);
  }
  TempDir dir;
};

TEST_F(TextImport, FileChooser) {
  OnFileImport(doc);
  ASSERT_EQ(prompt.fileRequests.size(), 1u);
  const FileRequest& r = prompt.fileRequests[0];
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.filter, "文本文件(*.txt)|*.txt|页面信息文件(*.lab)|*.lab|所有文件(*.*)|*.*|");
  EXPECT_EQ(r.defaultExt, "txt");
  EXPECT_EQ(r.initialName, "");
  EXPECT_TRUE(r.hideReadOnly);
  EXPECT_TRUE(OnUpdateFileImport(doc));
}

TEST_F(TextImport, IntoEmptyDocument) {
  // The tab becomes a space, the pages are numbered 1 and 2, both are selected, and one message
  // gives the count.
  Import(TextFile("A\tB\r\nC"));
  EXPECT_TRUE(doc.Pages().ColumnsAreSetUp());
  EXPECT_EQ(Column(PageColumn::Number), (Lines{"1", "2"}));
  EXPECT_EQ(Column(PageColumn::Content), (Lines{"A B", "C"}));
  // Every column other than Number and Content must equal the new page's.
  LabelPage expected = LabelPage::NewPage();
  expected[PageColumn::Number] = "2";
  expected[PageColumn::Content] = "C";
  EXPECT_EQ(doc.Pages().Page(1).texts, expected.texts);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].text, "导入完毕！共导入2个页面数据。");
  EXPECT_EQ(prompt.messages[0].caption, "提示信息");
  EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Information);
}

TEST_F(TextImport, AfterFirstSelectedPage) {
  AddPages({"p1", "p2", "p3", "p4", "p5"});
  Select({1, 3});
  // Rows 1 and 3 are selected and row 1 holds the focus.
  doc.Pages().SetState(1, true, true);
  Import(TextFile("X\r\nY\r\n"));
  EXPECT_EQ(Column(PageColumn::Content), (Lines{"p1", "p2", "X", "Y", "p3", "p4", "p5"}));
  EXPECT_EQ(Column(PageColumn::Number), (Lines{"1", "2", "3", "4", "5", "6", "7"}));
  // X and Y go in at rows 2 and 3 and are selected. Row 1 loses its selection and focus, while p4,
  // shifted from row 3 to row 5, keeps its flag.
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 5}));
  EXPECT_FALSE(doc.Pages().IsFocused(1));
}

TEST_F(TextImport, WithoutSelectionAtTheEnd) {
  AddPages({"p1"});
  // With nothing selected the page goes at the end and becomes the only selected one.
  Import(TextFile("X"));
  EXPECT_EQ(Column(PageColumn::Content), (Lines{"p1", "X"}));
  EXPECT_EQ(Selected(), (std::vector<int>{1}));
}

TEST_F(TextImport, NothingImported) {
  struct Case {
    const char* name;
    std::string path;
    Lines messages;
  };
  const std::string missing = "打开导入文件时出错。\n请查看该文件是否正在被使用。";
  // Beyond the import's limits: 64 MiB of text (a sparse file: nothing is read), a million pages.
  const std::string big = TextFile("", "big.txt");
  // A file one byte over the limit; the message gives the limit as 64.
  std::filesystem::resize_file(big, IMPORT_MAX_FILE_BYTES + 1);
  std::string lines;
  // One line more than the page limit, since the loop runs up to and including IMPORT_MAX_PAGES.
  for (size_t i = 0; i <= IMPORT_MAX_PAGES; ++i) lines += "A\n";
  // Text under a .lab name is read as a label file and rejected; a file without a page-giving line
  // is dropped without any message.
  const Case cases[] = {
      {"file too large", big, {Format(Msg::ImportTooLarge, 64)}},
      {"too many pages", TextFile(lines, "lines.txt"), {Format(Msg::ImportTooManyPages, 1000000)}},
      {"missing file", dir.File("missing.txt"), {missing}},
      {"a folder", dir.Path(), {missing}},
      {"no page-giving line", TextFile("\r\n\x01\x02\r\n\x1b"), {}},
      {"text under a label file's name",
       TextFile("A\r\nB\r\n", "notes.lab"),
       {"标签文件标识不对。\n错误格式的标签文件。"}},
  };
  // One existing page lets each case show the document was not touched.
  AddPages({"p1"});
  for (const Case& c : cases) {
    prompt.Reset();
    Import(c.path);
    EXPECT_EQ(prompt.Texts(), c.messages) << c.name;
    EXPECT_EQ(Column(PageColumn::Content), (Lines{"p1"})) << c.name;
    EXPECT_FALSE(doc.IsModified()) << c.name;
  }
  ASSERT_FALSE(prompt.messages.empty());
}

TEST_F(TextImport, LabelProjectFileKeepsItsFormat) {
  AddPages({"a", "b"});
  doc.Pages().SetText(1, PageColumn::Frame, gbk::FRAME_BOX_TEXT);
  doc.Pages().SetText(1, PageColumn::Repeat, "7");
  // The upper-case extension is still read as a label file, keeping the Frame and Repeat texts.
  ASSERT_TRUE(WriteLabelFile(doc, dir.File("src.LAB")));

  doc.Pages().Clear();
  AddPages({"p1", "p2"});
  Select({0});
  Import(dir.File("src.LAB"));
  // The two pages go in after selected row 0 and are renumbered 1 to 4.
  EXPECT_EQ(Column(PageColumn::Content), (Lines{"p1", "a", "b", "p2"}));
  EXPECT_EQ(Column(PageColumn::Number), (Lines{"1", "2", "3", "4"}));
  EXPECT_EQ(doc.Pages().GetText(2, PageColumn::Frame), gbk::FRAME_BOX_TEXT);
  EXPECT_EQ(doc.Pages().GetText(2, PageColumn::Repeat), "7");
  // Only the imported rows stay selected; row 0 loses its flag.
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
  EXPECT_EQ(prompt.Texts(), (Lines{"导入完毕！共导入2个页面数据。"}));
}

TEST_F(TextImport, Utf8AndGbkFilesGiveTheSamePages) {
  // 29 Chinese characters: the cut after 48 bytes falls on GBK bytes, not on UTF-8 ones.
  const std::string utf8 =
      "线缆标签第一行内容测试线缆标签第一行内容测试线缆标签第一行\r\n第二行\tA";
  Import(TextFile(utf8, "u.txt"));
  const Lines fromUtf8 = Column(PageColumn::Content);
  doc.Pages().Clear();
  Import(TextFile(Utf8ToGbk(utf8), "g.txt"));
  EXPECT_EQ(Column(PageColumn::Content), fromUtf8);
  EXPECT_EQ(fromUtf8, (Lines{Utf8ToGbk("线缆标签第一行内容测试线缆标签第一行内容测试线缆"),
                             Utf8ToGbk("标签第一行"), Utf8ToGbk("第二行 A")}));
}

}  // namespace
}  // namespace kelvora
