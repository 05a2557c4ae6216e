/*
 * Checks the CSV table reader: delimiter sniffing, field splitting with row numbers, GBK trail
 * bytes, conversion of UTF-8 input to GBK, and the row, cell and file limits. Each table-driven
 * test runs named cases and tags every failure with the case name.
 */
#include "tables/table_csv.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Row numbers are dropped here so cases compare only cell text; the tests check numbers
// separately.
Rows CellsOf(const Table& t) {
  Rows out;
  for (const TableRow& r : t.rows) out.push_back(r.cells);
  return out;
}

TEST(CsvTable, DelimiterSniffing) {
  struct Case {
    const char* name;
    std::string text;
    char delimiter;
  };
  // Texts without any delimiter, a single column or nothing at all, expect a comma, and one stray
  // semicolon among comma lines does not outvote them.
  const Case cases[] = {
      {"comma", "a,b,c\r\n1,2,3\r\n", ','},
      {"semicolon with decimal commas", "a;1,5\nb;2,5\n", ';'},
      {"tab", "a\tb\n1\t2\n", '\t'},
      {"bar", "a|b|c\n1|2|3\n", '|'},
      {"quoted commas do not count", "\"a,b,c\";x\n\"d,e\";y\n", ';'},
      {"one column", "W001\nW002\n", ','},
      {"a stray semicolon in one line", "a,b\nc;d,e\nf,g\n", ','},
      {"empty", "", ','},
  };
  for (const Case& c : cases) EXPECT_EQ(SniffCsvDelimiter(c.text), c.delimiter) << c.name;
}

TEST(CsvTable, Rfc4180Fields) {
  struct Case {
    const char* name;
    std::string text;
    Rows rows;
    std::vector<int> numbers;
  };
  // numbers counts records, not physical lines: in the empty-lines case the blank first line and
  // the all-empty ",," are dropped, so a,,c keeps number 3, while the quoted CR LF becomes a blank
  // and y gets number 2.
  const Case cases[] = {
      {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"LF and no final line end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"lone CR", "a\rb", {{"a"}, {"b"}}, {1, 2}},
      {"quoted delimiter and doubled quote",
       "\"a,b\",\"say \"\"hi\"\"\"\n",
       {{"a,b", "say \"hi\""}},
       {1}},
      {"line break inside quotes is one record",
       "\"L1\r\nL2\",x\ny\n",
       {{"L1 L2", "x"}, {"y"}},
       {1, 2}},
      {"empty lines and empty fields", "\n,,\na,,c\n\n", {{"a", "", "c"}}, {3}},
      {"trailing delimiter", "a,b,\n", {{"a", "b"}}, {1}},
      {"text after a closing quote is kept", "\"a\"b,c\n", {{"ab", "c"}}, {1}},
      {"quote left open runs to the end", "x,\"open,\nrest", {{"x", "open, rest"}}, {1}},
      {"quote inside an unquoted field is text", "a\"b,c\n", {{"a\"b", "c"}}, {1}},
      {"blank-only row is empty", "  , \t\nz\n", {{"z"}}, {2}},
      {"control bytes go, tabs become blanks",
       "a\x01"
       "b,\"c\td\"\n",
       {{"ab", "c d"}},
       {1}},
  };
  for (const Case& c : cases) {
    Table t;
    std::string error;
    // The delimiter is given, so these cases test splitting alone, not sniffing.
    ASSERT_TRUE(ParseCsvTable(c.text, ',', t, error)) << c.name;
    EXPECT_EQ(CellsOf(t), c.rows) << c.name;
    std::vector<int> numbers;
    for (const TableRow& r : t.rows) numbers.push_back(r.number);
    EXPECT_EQ(numbers, c.numbers) << c.name;
  }
}

TEST(CsvTable, GbkTrailBytesAreNotDelimiters) {
  // 亅 is 81 7C in GBK: its second byte is a bar.
  const std::string cheng = "\x81\x7c";
  // The bar inside the two-byte character must neither count in sniffing nor split the first cell.
  const std::string text = "a" + cheng + "|b\n";
  EXPECT_EQ(SniffCsvDelimiter(text), '|');
  Table t;
  std::string error;
  ASSERT_TRUE(ParseCsvTable(text, '|', t, error));
  EXPECT_EQ(CellsOf(t), (Rows{{"a" + cheng, "b"}}));
}

TEST(CsvTable, EncodingsBecomeGbk) {
  // The GBK case is made by converting, so its bytes are GBK and must come through unchanged.
  const std::string gbk = Utf8ToGbk("线号,起点\n");
  struct Case {
    const char* name;
    std::string bytes;
    int replaced;
  };
  const Case cases[] = {
      {"UTF-8 with mark", "\xef\xbb\xbf线号,起点\n", 0},
      {"UTF-8", "线号,起点\n", 0},
      {"GBK", gbk, 0},
  };
  for (const Case& c : cases) {
    Table t;
    std::string error;
    ASSERT_TRUE(ReadCsvTable(c.bytes, t, error)) << c.name;
    EXPECT_EQ(CellsOf(t), (Rows{{Utf8ToGbk("线号"), Utf8ToGbk("起点")}})) << c.name;
    EXPECT_EQ(t.replacedChars, c.replaced) << c.name;
  }
  Table t;
  std::string error;
  ASSERT_TRUE(ReadCsvTable("a😀?,b\n", t, error));
  EXPECT_EQ(CellsOf(t), (Rows{{"a??", "b"}}));
  EXPECT_EQ(t.replacedChars, 1) << "the question mark of the file is not counted";
}

TEST(CsvTable, LimitsGiveMessages) {
  TableLimits limits;
  limits.maxRows = 3;
  Table t;
  std::string error;
  // With maxRows 3, three non-empty rows among blank lines pass; a fourth row fails with a message
  // naming the limit.
  EXPECT_TRUE(ParseCsvTable("1\n\n2\n\n3\n", ',', t, error, limits)) << "empty rows are free";
  t = Table();
  EXPECT_FALSE(ParseCsvTable("1\n2\n3\n4\n", ',', t, error, limits));
  EXPECT_NE(error.find("超过3行"), std::string::npos) << error;

  limits = TableLimits();
  limits.maxCellBytes = 4;
  t = Table();
  // With maxCellBytes 4, abcdef becomes abcd, but abc followed by a two-byte GBK character stops
  // at abc, since four bytes would split it.
  ASSERT_TRUE(ParseCsvTable("abcdef," + Utf8ToGbk("abc线") + "\n", ',', t, error, limits));
  EXPECT_EQ(CellsOf(t), (Rows{{"abcd", "abc"}})) << "cut, never within a character";

  limits = TableLimits();
  limits.maxFileBytes = 10;
  // Eleven bytes against a limit of ten fail before any parsing.
  EXPECT_FALSE(ReadCsvTable(std::string(11, 'a'), t, error, limits));
  EXPECT_EQ(error, Text(Msg::TableTooBig));
}

}  // namespace
}  // namespace kelvora
