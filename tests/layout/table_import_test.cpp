/*
 * Tests the import that turns table rows into label pages through a template. Placeholders name a
 * column by letter or by header text, and the text "\n" in the template splits page rows. Each
 * test runs on a DocTest document and checks the resulting columns, the selection, the modified
 * flag and the messages sent to the fixture's prompt. The tests cover cutting overlong content to
 * what fits, taking repeat counts from a column, inserting after a selected page in that page's
 * format, refusals that change nothing, and the preview built for the dialog.
 */
#include "layout/table_import.h"

#include "document/doc_fixture.h"
#include "document/table_template.h"
#include "document/vocabulary.h"
#include "platform/gbk.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

using testing::DocTest;

// A table from UTF-8 rows; empty rows are left out as the readers leave them out.
Table MakeTable(const std::vector<std::vector<std::string>>& rows) {
  Table t;
  // Every source row is counted, empty ones too, so a TableRow's number is its row in the source:
  // the first data row after a header is 2.
  int number = 0;
  for (const auto& r : rows) {
    ++number;
    if (r.empty()) continue;
    TableRow row{number, {}};
    for (const std::string& c : r) row.cells.push_back(Utf8ToGbk(c));
    // The column count is that of the widest row.
    t.columns = std::max(t.columns, static_cast<int>(row.cells.size()));
    t.rows.push_back(std::move(row));
  }
  return t;
}

TableImportOptions Options(const std::string& tmpl, bool header = false,
                           const std::string& repeat = "") {
  TableImportOptions o;
  o.templateText = Utf8ToGbk(tmpl);
  o.header = header;
  o.repeatColumn = Utf8ToGbk(repeat);
  return o;
}

class TableImportTest : public DocTest {
 protected:
  // No FontMetrics: pages use fixed fonts, whose metrics come from the table.
  CharMetricsSource metrics{nullptr, 96, 96};
  // Header row, an empty row that is left out, a backslash in a cell, a 63-character content and
  // repeat values "2", "" and "150".
  const Table wires = MakeTable({
      {"线号", "起点", "终点", "数量"},
      {"W1", "X1:1", "K1", "2"},
      {},
      {"W\\2", "X1:2", "K2", ""},
      {"W3-" + std::string(60, 'L'), "X3", "K3", "150"},
  });
};

TEST_F(TableImportTest, PagesIntoAnEmptyDocument) {
  // The template mixes two header names and a letter. The header row makes no page, so three pages
  // result.
  const int n = ImportTablePages(doc, wires, Options("{线号}\\n{起点}-{C}", true, "数量"), metrics);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(Column(PageColumn::Number), (std::vector<std::string>{"1", "2", "3"}));
  const std::string cut = "W3-" + std::string(45, 'L');  // 48 characters of 3 mm fit
  // The backslash in a cell is doubled so it is not read as a line break.
  EXPECT_EQ(Column(PageColumn::Content),
            (std::vector<std::string>{"W1\\nX1:1-K1", "W\\\\2\\nX1:2-K2", cut + "\\nX3-K3"}));
  EXPECT_EQ(Column(PageColumn::Rows), (std::vector<std::string>{"2", "2", "2"}));
  // "2" is taken. The empty cell and the out-of-range 150 both fall back to the format's 1, but
  // only the 150 is counted in the message.
  EXPECT_EQ(Column(PageColumn::Repeat), (std::vector<std::string>{"2", "1", "1"}));
  EXPECT_EQ(Column(PageColumn::Font)[0], gbk::DEFAULT_FONT);
  EXPECT_EQ(Column(PageColumn::Frame)[0], gbk::FRAME_NONE_TEXT);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.Pages().ColumnsAreSetUp());
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Information);
  EXPECT_EQ(prompt.messages[0].text,
            "导入完毕！共导入3个页面数据，其中1个页面内容过长已截断。\n"
            "有1个页面的重复次数不是1到100之间的整数，已使用页面格式中的重复次数。");
}

TEST_F(TableImportTest, AfterTheSelectedPageInItsFormat) {
  // Page 1 carries the frame, rows and repeat count that the imported pages should copy.
  AddPages({"p1", "p2", "p3"});
  doc.Pages().SetText(1, PageColumn::Frame, gbk::FRAME_BOX_TEXT);
  doc.Pages().SetText(1, PageColumn::Rows, "2");
  doc.Pages().SetText(1, PageColumn::Repeat, "5");
  Select({1, 2});
  Table table = wires;
  table.replacedChars = 2;
  // The template uses a letter, so the header is only skipped.
  ASSERT_EQ(ImportTablePages(doc, table, Options("{A}", true), metrics), 3);
  EXPECT_EQ(
      Column(PageColumn::Content),
      (std::vector<std::string>{"p1", "p2", "W1", "W\\\\2", "W3-" + std::string(44, 'L'), "p3"}))
      << "47 characters fit in a frame";
  EXPECT_EQ(Column(PageColumn::Number), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  // The selected page's format, one row as the template says, its repeat count kept.
  EXPECT_EQ(Column(PageColumn::Frame)[2], gbk::FRAME_BOX_TEXT);
  // One row, because "{A}" has no line break, even though page 1 has 2 rows.
  EXPECT_EQ(Column(PageColumn::Rows)[2], "1");
  EXPECT_EQ(Column(PageColumn::Repeat)[4], "5");
  EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4, 5})) << "page 2 gives up its selection";
  EXPECT_EQ(prompt.Texts(),
            (std::vector<std::string>{"导入完毕！共导入3个页面数据，其中1个页面内容过长已截断。\n"
                                      "表格中有2个字符不能用GBK表示，已换成“?”。"}));
}

TEST_F(TableImportTest, NothingChangesWithoutPages) {
  AddPages({"p1"});
  struct Case {
    const char* name;
    Table table;
    TableImportOptions options;
    std::vector<std::string> messages;
  };
  // Each case is refused or makes no page. Templates with errors produce one message each, while
  // tables with nothing to import stay silent.
  const Case cases[] = {
      {"unknown header",
       wires,
       Options("{截面}", true),
       {"模板中的“{截面}”既不是列字母，也不是表头中的列名。"}},
      {"header names need the header row",
       wires,
       Options("{线号}"),
       {"模板中的“{线号}”既不是列字母，也不是表头中的列名。"}},
      {"unknown repeat column",
       wires,
       Options("{A}", true, "次数"),
       {"重复次数列“次数”既不是列字母，也不是表头中的列名。"}},
      {"braces", wires, Options("{A"), {Text(Msg::TemplateBraces)}},
      {"only a header", MakeTable({{"线号"}}), Options("{A}", true), {}},
      {"rows empty in the template's columns", MakeTable({{"", "x"}}), Options("{A}"), {}},
      {"empty table", Table(), Options("{A}"), {}},
  };
  for (const Case& c : cases) {
    prompt.Reset();
    // Cleared first so that any change the import made would show in the flag.
    doc.SetModified(false);
    EXPECT_EQ(ImportTablePages(doc, c.table, c.options, metrics), 0) << c.name;
    EXPECT_EQ(Column(PageColumn::Content), (std::vector<std::string>{"p1"})) << c.name;
    EXPECT_FALSE(doc.IsModified()) << c.name;
    EXPECT_EQ(prompt.Texts(), c.messages) << c.name;
  }
}

TEST_F(TableImportTest, PreviewForTheDialog) {
  std::vector<std::vector<std::string>> rows = {{"线号"}};
  // Thirty data rows, with the third one 49 characters long, one more than fits.
  for (int i = 1; i <= 30; ++i)
    rows.push_back({i == 3 ? std::string(49, 'x') : "W" + std::to_string(i)});
  const Table table = MakeTable(rows);
  TablePages preview;
  std::string error;
  ASSERT_TRUE(PreviewTablePages(doc, table, Options("{线号}", true), metrics, preview, error));
  // Only TABLE_PREVIEW_PAGES pages are built, however many rows there are.
  ASSERT_EQ(preview.pages.size(), TABLE_PREVIEW_PAGES);
  EXPECT_EQ(preview.pages[0].Made(), "W1");
  EXPECT_EQ(preview.pages[0].sourceRow, 2);
  EXPECT_TRUE(preview.pages[0].fits);
  EXPECT_FALSE(preview.pages[2].fits);
  // Made() gives the whole text, while the record holds the content cut to 48 characters.
  EXPECT_EQ(preview.pages[2].Made(), std::string(49, 'x'));
  EXPECT_EQ(preview.pages[2].record.content, std::string(48, 'x'));
  EXPECT_TRUE(prompt.messages.empty());
  // The preview adds no pages and sends no message.
  EXPECT_EQ(doc.Pages().Count(), 0);

  const std::vector<TableColumnName> names =
      TableColumnNames(MakeTable({{"线号", "", "{x}", "线号"}, {"a", "b", "c", "d", "e"}}), true);
  std::vector<std::string> placeholders;
  for (const TableColumnName& n : names) placeholders.push_back(GbkToUtf8(n.placeholder));
  EXPECT_EQ(placeholders, (std::vector<std::string>{"{线号}", "{B}", "{C}", "{D}", "{E}"}));
  EXPECT_EQ(GbkToUtf8(names[0].header), "线号");
}

}  // namespace
}  // namespace kelvora
