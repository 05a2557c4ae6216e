/*
 * Tests ParseTableTemplate and FillTableTemplate, which turn a template with {letter} or {header
 * name} placeholders into page content from one row of table cells. Parsing fills a TableTemplate,
 * including its twoRows flag, or returns false with an error text. Filling substitutes the cells
 * and doubles each backslash a cell brings, so a cell never forms an escape, while escapes written
 * in the template stay. PageTextHasRowBreak is checked on the filled text to show that only the
 * template can make a row break, and GBK two-byte characters are read so their second byte is
 * never taken for a backslash or a brace.
 */
#include "document/table_template.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

TEST(TableTemplate, FillsRows) {
  // Three header names; the spaces around "from" do not stop {from} from matching the second
  // column.
  const std::vector<std::string> header = {Utf8ToGbk("线号"), " from ", "B"};
  const std::vector<std::string> cells = {"W1", "X1", "K2", "D"};
  struct Case {
    const char* name;
    std::string tmpl;
    bool withHeader;
    std::string content;
    bool twoRows;
  };
  // With a header, {B} matches the third header name and gives K2, while {D} matches no name and
  // falls back to the fourth column. Lower-case letters name the same columns, doubled braces give
  // one brace, and \n or \N in the template sets twoRows, but an escaped backslash before n does
  // not.
  const Case cases[] = {
      {"letters", "{A}", false, "W1", false},
      {"letters with text", "{C}-{D}", false, "K2-D", false},
      {"lower-case letters", "{a}/{b}", false, "W1/X1", false},
      {"header name", Utf8ToGbk("{线号}:{from}"), true, "W1:X1", false},
      {"header before letters", "{B}", true, "K2", false},
      {"letters beside a header", "{D}", true, "D", false},
      {"literal braces", "{{{A}}}", false, "{W1}", false},
      {"escapes of the template stay", "{A}\\n{B}\\A00110", false, "W1\\nX1\\A00110", true},
      {"upper-case row break", "{A}\\N", false, "W1\\N", true},
      {"an escaped backslash is no row break", "{A}\\\\n", false, "W1\\\\n", false},
      {"a column beyond the row is empty", "{Z}x", false, "x", false},
      {"no column at all", "fixed", false, "fixed", false},
  };
  for (const Case& c : cases) {
    TableTemplate t;
    std::string error;
    ASSERT_TRUE(
        ParseTableTemplate(c.tmpl, c.withHeader ? header : std::vector<std::string>{}, t, error))
        << c.name << ": " << error;
    EXPECT_EQ(FillTableTemplate(t, cells), c.content) << c.name;
    EXPECT_EQ(t.twoRows, c.twoRows) << c.name;
  }
}

TEST(TableTemplate, CellsGoInLiterally) {
  TableTemplate t;
  std::string error;
  // The angle brackets show where the cell starts and ends inside the content.
  ASSERT_TRUE(ParseTableTemplate("<{A}>", {}, t, error));
  // 乗 is 81 5C in GBK: its second byte is no backslash and stays single.
  const std::string jo = "\x81\x5c";
  struct Case {
    std::string cell;
    std::string content;
  };
  // Every backslash of a cell is doubled, so "W\003" comes out as "W\\003". A cell reading "{A}"
  // is not parsed again, and after the GBK character only the trailing backslash is doubled.
  const Case cases[] = {
      {"W\\003", "<W\\\\003>"},        {"\\n", "<\\\\n>"},
      {"\\A00110", "<\\\\A00110>"},    {"{A}", "<{A}>"},
      {jo + "\\", "<" + jo + "\\\\>"},
  };
  for (const Case& c : cases) {
    const std::string content = FillTableTemplate(t, {c.cell});
    EXPECT_EQ(content, c.content) << c.cell;
    EXPECT_FALSE(PageTextHasRowBreak(content)) << c.cell;
  }
}

// What stands next to a cell never joins it into an escape: the row break comes from the
// template alone.
TEST(TableTemplate, NothingBesideACellMakesAnEscapeOfIt) {
  // Each case gives the template and the cells, and says whether the content and the parsed
  // template both have a row break.
  struct Case {
    const char* name;
    std::string tmpl;
    std::vector<std::string> cells;
    std::string content;
    bool twoRows;
  };
  // A lone template backslash that stands before a cell is doubled: one becomes two, and an
  // escaped pair plus a lone one becomes four. A cell ending in half a character has that byte
  // replaced by "?", so the template's backslash after it still starts the row break.
  const Case cases[] = {
      {"a backslash just before a cell", "X\\{A}", {"n1"}, "X\\\\n1", false},
      {"an escaped backslash, then one before a cell", "\\\\\\{A}", {"n"}, "\\\\\\\\n", false},
      {"an escape before a cell stays", "\\n{A}", {"n"}, "\\nn", true},
      {"a cell ending in half a character, then the row break", "{A}\\n", {"W\xb0"}, "W?\\n", true},
      {"a cell ending in half a character, then a backslash",
       "{A}{B}",
       {"\xb0", "\\n"},
       "?\\\\n",
       false},
  };
  for (const Case& c : cases) {
    TableTemplate t;
    std::string error;
    ASSERT_TRUE(ParseTableTemplate(c.tmpl, {}, t, error)) << c.name << ": " << error;
    const std::string content = FillTableTemplate(t, c.cells);
    EXPECT_EQ(content, c.content) << c.name;
    EXPECT_EQ(PageTextHasRowBreak(content), c.twoRows) << c.name;
    EXPECT_EQ(t.twoRows, c.twoRows) << c.name;
  }
}

TEST(TableTemplate, Errors) {
  const std::vector<std::string> header = {Utf8ToGbk("线号")};
  struct Case {
    std::string tmpl;
    std::string error;
  };
  // Unmatched or nested braces give the braces message; an empty placeholder, {A1}, {XFE} or a
  // name missing from the header give a message quoting the placeholder.
  const Case cases[] = {
      {"{A", Text(Msg::TemplateBraces)},
      {"A}", Text(Msg::TemplateBraces)},
      {"{A{B}}", Text(Msg::TemplateBraces)},
      {Utf8ToGbk("{截面}"), "模板中的“{截面}”既不是列字母，也不是表头中的列名。"},
      {"{}", "模板中的“{}”既不是列字母，也不是表头中的列名。"},
      {"{A1}", "模板中的“{A1}”既不是列字母，也不是表头中的列名。"},
      {"{XFE}", "模板中的“{XFE}”既不是列字母，也不是表头中的列名。"},
  };
  for (const Case& c : cases) {
    TableTemplate t;
    std::string error;
    EXPECT_FALSE(ParseTableTemplate(c.tmpl, header, t, error)) << c.tmpl;
    EXPECT_EQ(error, c.error) << c.tmpl;
  }
  // A brace as the second byte of a GBK character (亄 is 81 7B) is no brace.
  TableTemplate t;
  std::string error;
  EXPECT_TRUE(ParseTableTemplate("\x81\x7b{A}", {}, t, error)) << error;
  // The two bytes pass through untouched and the placeholder is still filled.
  EXPECT_EQ(FillTableTemplate(t, {"v"}), "\x81\x7bv");
}

}  // namespace
}  // namespace kelvora
