/*
 * Runs the import-table subcommand on CSV and spreadsheet fixtures from the source tree and
 * inspects the resulting project files through dump. Source turns a repository-relative path into
 * an absolute one under KELVORA_SOURCE_DIR. Values pulls every string value of one JSON key out of
 * a dump, in page order, so assertions can compare a whole column of page fields at once. A
 * successful run must print only its completion line, and a failing one must print nothing on
 * standard output and leave no output file.
 */
#include <gtest/gtest.h>

#include "cli/commands.h"
#include "run_tool.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::ReadBytes;
using testing::Result;
using testing::RunTool;
using testing::TempDir;
using testing::WriteBytes;

std::string Source(const std::string& path) { return std::string(KELVORA_SOURCE_DIR) + "/" + path; }

// The values of one key of every page in a dump, in order.
std::vector<std::string> Values(const std::string& dump, const std::string& key) {
  std::vector<std::string> out;
  // Only string values ("key":"…") match, so a key written with a number is skipped.
  const std::string k = "\"" + key + "\":\"";
  for (size_t at = dump.find(k); at != std::string::npos; at = dump.find(k, at + 1)) {
    const size_t from = at + k.size();
    // The scan steps two bytes past a backslash, so an escaped quote does not end the value. The
    // escapes stay in the result, which is why the expected contents below show doubled
    // backslashes.
    size_t to = from;
    while (to < dump.size() && dump[to] != '"') to += dump[to] == '\\' ? 2 : 1;
    out.push_back(dump.substr(from, to - from));
  }
  return out;
}

class ImportTableCli : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(ImportTableCli, ReadmeExample) {
  // --header takes column names from the first row, each {name} in --template picks a cell by that
  // name, and --repeat-column sets each page's repeat from a column. The five data rows give five
  // pages.
  Result r =
      RunTool({"import-table", Source("docs/examples/wires.csv"), "--header", "--template",
               "{线号}\\n{起点}/{终点}", "--repeat-column", "数量", "-o", dir.File("wires.lab")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "导入完毕！共导入5个页面数据。\n");
  EXPECT_EQ(r.err, "");
  const std::string dump = RunTool({"dump", dir.File("wires.lab")}).out;
  // The template's backslash-n is stored as a backslash and n, and the dump escapes that
  // backslash, so the values read here have two backslashes before n.
  EXPECT_EQ(
      Values(dump, "content"),
      (std::vector<std::string>{"W101\\\\nX1:1/K1:A1", "W102\\\\nX1:2/K1:A2", "W103\\\\nX1:3/K2:13",
                                "W104\\\\nX2:1/M1:U", "PE-01\\\\nX2:PE/M1:PE"}));
  // Every page has 2 rows, matching the one line break in the template.
  EXPECT_EQ(Values(dump, "rows"), (std::vector<std::string>(5, "2")));
  EXPECT_EQ(Values(dump, "repeat"), (std::vector<std::string>{"2", "2", "1", "1", "1"}));
}

TEST_F(ImportTableCli, SheetsIntoADocument) {
  // The target document has a framed page 1 and a plain page 2.
  WriteBytes(
      dir.File("doc.json"),
      R"({"material":2,"printMode":0,"pages":[{"content":"p1","frame":"方框"},{"content":"p2"}]})");
  ASSERT_EQ(RunTool({"build", dir.File("doc.json"), "-o", dir.File("doc.lab")}).status, 0);
  const std::string xlsx = Source("tests/fixtures/tables/wires_libreoffice.xlsx");
  // --sheet chooses a sheet by its name, {A} is a column letter, and --after 1 places the six new
  // pages between p1 and p2, which makes eight pages in all.
  Result r = RunTool({"import-table", xlsx, "--sheet", "线表", "--header", "--template", "{A}",
                      "--into", dir.File("doc.lab"), "--after", "1", "-o", dir.File("out.lab")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "导入完毕！共导入6个页面数据，其中1个页面内容过长已截断。\n");
  const std::string dump = RunTool({"dump", dir.File("out.lab")}).out;
  const std::vector<std::string> contents = Values(dump, "content");
  ASSERT_EQ(contents.size(), 8u);
  EXPECT_EQ(contents[1], "W001");
  // The cell's backslash is doubled in the page, and the dump escapes each backslash again, so the
  // value read here has four.
  EXPECT_EQ(contents[3], "W\\\\\\\\003") << "the cell's backslash doubled";
  EXPECT_EQ(contents[5].size(), 47u) << "cut to what fits a framed page";
  EXPECT_EQ(contents[7], "p2");
  EXPECT_EQ(Values(dump, "frame")[4], "方框") << "the format of page 1";

  // --sheet also takes a number. Without --header the first row is data, so its cell "kind"
  // becomes the first page.
  Result bySheetNumber = RunTool({"import-table", xlsx, "--sheet", "2", "-o", dir.File("t.lab")});
  ASSERT_EQ(bySheetNumber.status, 0) << bySheetNumber.err;
  EXPECT_EQ(Values(RunTool({"dump", dir.File("t.lab")}).out, "content")[0], "kind");
}

TEST_F(ImportTableCli, Failures) {
  // A blank line and a row of empty cells give no page.
  WriteBytes(dir.File("empty.csv"), "\r\n,,\r\n");
  // The file starts with the zip signature but is not a readable workbook.
  WriteBytes(dir.File("bad.xlsx"), std::string("PK\3\4", 4) + "broken");
  const std::string csv = Source("docs/examples/wires.csv");
  struct Case {
    Args args;
    int status;
    std::string err;  // the start of standard error
  };
  // A CSV has no sheet named x, and without --header "{线号}" is neither a column letter nor a
  // header name. --after without --into and --frame are usage errors with status 2.
  const Case cases[] = {
      {{"import-table", dir.File("missing.csv"), "-o", dir.File("out.lab")},
       1,
       "打开导入文件时出错。\n请查看该文件是否正在被使用。\n"},
      {{"import-table", dir.File("empty.csv"), "-o", dir.File("out.lab")},
       1,
       dir.File("empty.csv") + ": no page to import\n"},
      {{"import-table", dir.File("bad.xlsx"), "-o", dir.File("out.lab")},
       1,
       "表格文件已损坏或格式不对，无法读取。"},
      {{"import-table", csv, "--sheet", "x", "-o", dir.File("out.lab")},
       1,
       "表格中找不到工作表“x”。\n"},
      {{"import-table", csv, "--template", "{线号}", "-o", dir.File("out.lab")},
       1,
       "模板中的“{线号}”既不是列字母，也不是表头中的列名。\n"},
      {{"import-table", csv, "--after", "1", "-o", dir.File("out.lab")},
       2,
       "kelvora-cli import-table"},
      {{"import-table", csv, "--frame", "-o", dir.File("out.lab")}, 2, "kelvora-cli import-table"},
      {{"import-table", csv}, 2, "usage: kelvora-cli import-table"},
      {{"import-table", "-o", dir.File("out.lab")}, 2, "usage: kelvora-cli import-table"},
  };
  for (const Case& c : cases) {
    Result r = RunTool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    // On a mismatch the whole of standard error is printed after the case name.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args[1] << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.args[1];
    EXPECT_TRUE(ReadBytes(dir.File("out.lab")).empty()) << "nothing written: " << c.args[1];
  }
  // --help exits 0 even though no file or -o is given.
  EXPECT_EQ(RunTool({"import-table", "--help"}).status, 0);
}

}  // namespace
}  // namespace kelvora
