// The table readers on files made by real spreadsheet writers (tests/fixtures/tables, written by
// make_tables.py there) and on hostile files made here.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gbk.h"
#include "platform/messages.h"
#include "support/temp_dir.h"
#include "tables/table_ods.h"
#include "tables/table_source.h"
#include "tables/table_xlsx.h"
#include "zip_maker.h"

namespace kelvora {
namespace {

using testing::MakeOds;
using testing::MakeXlsx;
using testing::MakeZip;
using testing::ReadBytes;
using testing::SheetXml;
using Rows = std::vector<std::vector<std::string>>;

std::string Fixture(const std::string& name) {
  return std::string(KELVORA_FIXTURES) + "/tables/" + name;
}

// The cells as UTF-8, with each row's number in front.
Rows Utf8Rows(const Table& t) {
  Rows out;
  for (const TableRow& r : t.rows) {
    std::vector<std::string> row = {std::to_string(r.number)};
    for (const std::string& c : r.cells) row.push_back(GbkToUtf8(c));
    out.push_back(row);
  }
  return out;
}

const Rows kWires = {
    {"1", "线号", "起点", "终点", "截面", "数量"},
    {"2", "W001", "X1:1", "K1:A1", "1.5", "2"},
    {"3", "W002", "X1:2", "K1:A2", "2.5", "1"},
    {"5", "W\\003", "X2", "K2:13", "0.75", "3"},
    {"6", "W004", "X2", "K2:14", "12", "1"},
    {"7", "W005-" + std::string(50, 'X'), "X3", "K3", "1", "1"},
    {"8", "W006", "X4", "K4", "1.5", "150"},
};

TEST(TableFixtures, WireListFromEveryWriter) {
  const char* files[] = {"wires_utf8.csv",        "wires_gbk.tsv",         "wires_utf16.csv",
                         "wires_openpyxl.xlsx",   "wires_xlsxwriter.xlsx", "wires_odfpy.ods",
                         "wires_libreoffice.ods", "wires_libreoffice.xlsx"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    TableSource source;
    std::string error;
    ASSERT_TRUE(source.Load(Fixture(file), error)) << error;
    const bool workbook = std::string(file).find(".csv") == std::string::npos &&
                          std::string(file).find(".tsv") == std::string::npos;
    if (workbook) {
      EXPECT_EQ(source.SheetNames(), (std::vector<std::string>{"线表", "类型"}));
      EXPECT_EQ(source.FindSheet("类型"), 1);
      EXPECT_EQ(source.FindSheet("2"), 1);
      EXPECT_EQ(source.FindSheet("3"), -1);
      EXPECT_EQ(source.FindSheet("none"), -1);
    } else {
      EXPECT_EQ(source.SheetNames().size(), 1u);
    }
    Table table;
    ASSERT_TRUE(source.ReadSheet(source.FindSheet("线表") >= 0 ? source.FindSheet("线表") : 0,
                                 table, error))
        << error;
    Rows expected = kWires;
    if (std::string(file) == "wires_utf16.csv")
      expected.push_back({"9", "W007", "X5;\"a\" b", "K5", "1", "1"});
    EXPECT_EQ(Utf8Rows(table), expected);
    EXPECT_EQ(table.columns, 5);
    EXPECT_EQ(table.replacedChars, 0);
  }
}

TEST(TableFixtures, CellKindsAsTheSheetShowsThem) {
  // Column B holds one kind of cell per row, column C the text it should give.
  const char* files[] = {"wires_openpyxl.xlsx", "wires_xlsxwriter.xlsx", "wires_odfpy.ods",
                         "wires_libreoffice.ods", "wires_libreoffice.xlsx"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    TableSource source;
    std::string error;
    ASSERT_TRUE(source.Load(Fixture(file), error)) << error;
    Table table;
    ASSERT_TRUE(source.ReadSheet(source.FindSheet("类型"), table, error)) << error;
    ASSERT_GE(table.rows.size(), 14u);
    for (size_t r = 1; r < table.rows.size(); ++r) {
      const std::string kind = table.Cell(r, 0);
      std::string expected = GbkToUtf8(table.Cell(r, 2));
      // openpyxl writes formulas without their result; the others keep the cached result.
      if (kind == "formula" && std::string(file) == "wires_openpyxl.xlsx") expected = "";
      EXPECT_EQ(GbkToUtf8(table.Cell(r, 1)), expected) << kind;
    }
    EXPECT_EQ(table.replacedChars, 1) << "the emoji";
  }
}

// A hostile or broken file: reading it ends with this message, at once, whatever the format.
struct Hostile {
  const char* name;
  std::string bytes;
  std::string error;  // the start of the message
  TableLimits limits = TableLimits();
};

TEST(TableReaders, HostileFiles) {
  const std::string xlsx = ReadBytes(Fixture("wires_openpyxl.xlsx"));
  const std::string ods = ReadBytes(Fixture("wires_odfpy.ods"));
  std::string flipped = xlsx;
  // A byte inside the packed data of the first sheet (its local header comes first): the data
  // no longer unpacks, or no longer matches its checksum.
  const size_t sheet = xlsx.find("xl/worksheets/sheet1.xml");
  ASSERT_NE(sheet, std::string::npos);
  const size_t at = sheet + std::strlen("xl/worksheets/sheet1.xml") + 20;
  flipped[at] = static_cast<char>(flipped[at] ^ 0x55);
  const std::string laughs =
      R"(<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;"><!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">]><worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&lol3;</t></is></c></row></sheetData></worksheet>)";
  const std::string external =
      R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY x SYSTEM "file:///etc/passwd">]><worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&x;</t></is></c></row></sheetData></worksheet>)";
  // One row with text, repeated a million times; a cell repeated a hundred million times.
  const std::string millionRows = MakeOds(
      R"(<table:table table:name="S"><table:table-row table:number-rows-repeated="1000000"><table:table-cell office:value-type="string"><text:p>W</text:p></table:table-cell></table:table-row></table:table>)");
  const std::string wideCell = MakeOds(
      R"(<table:table table:name="S"><table:table-row><table:table-cell table:number-columns-repeated="100000000" office:value-type="string"><text:p>W</text:p></table:table-cell></table:table-row></table:table>)");
  std::string manyRows;
  for (int i = 1; i <= 11; ++i) {
    manyRows +=
        "<row r=\"" + std::to_string(i) + "\"><c t=\"inlineStr\"><is><t>W</t></is></c></row>";
  }
  TableLimits tenRows;
  tenRows.maxRows = 10;
  TableLimits smallParts;
  smallParts.maxPartBytes = 4096;
  const std::string bigPart =
      MakeXlsx(SheetXml("<sheetData>" + std::string(100000, ' ') + "</sheetData>"));
  const Hostile cases[] = {
      {"cut short", xlsx.substr(0, xlsx.size() / 2), Text(Msg::TableDamaged)},
      {"checksum", flipped, Text(Msg::TableDamaged)},
      {"not a spreadsheet zip", MakeZip({{"readme.txt", "hello"}}), Text(Msg::TableDamaged)},
      {"workbook without its sheet part",
       MakeXlsx(
           SheetXml(""),
           {{"xl/_rels/workbook.xml.rels",
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)"}}),
       Text(Msg::TableDamaged)},
      {"malformed sheet", MakeXlsx(SheetXml("<sheetData><row>")), Text(Msg::TableDamaged)},
      {"entity expansion", MakeXlsx(laughs), Text(Msg::TableUnsafeXml)},
      {"external entity", MakeXlsx(external), Text(Msg::TableUnsafeXml)},
      {"document type in the shared strings",
       MakeXlsx(
           SheetXml(""),
           {{"xl/sharedStrings.xml", "<!DOCTYPE x><sst/>"},
            {"xl/_rels/workbook.xml.rels",
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)"}}),
       Text(Msg::TableUnsafeXml)},
      {"a million rows", millionRows, "表格中有数据的行超过200000行"},
      {"a cell repeated a hundred million times", wideCell, Text(Msg::TableTooBig)},
      {"more rows than allowed", MakeXlsx(SheetXml("<sheetData>" + manyRows + "</sheetData>")),
       "表格中有数据的行超过10行", tenRows},
      {"part unpacking larger than allowed", bigPart, Text(Msg::TableTooBig), smallParts},
      {"sheet-wide merge in a small table",
       MakeXlsx(SheetXml(
           R"(<sheetData><row r="1"><c t="inlineStr"><is><t>W</t></is></c></row></sheetData><mergeCells><mergeCell ref="A1:XFD1048576"/></mergeCells>)")),
       "", TableLimits()},
      {"old Excel", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + std::string(100, '\0'),
       Text(Msg::TableOldExcel)},
      {"ODS with the wrong content", ods.substr(0, 200), Text(Msg::TableDamaged)},
  };
  for (const Hostile& c : cases) {
    Table table;
    std::string error;
    const bool ok = ReadTableBytes(c.bytes, "", table, error, c.limits);
    if (c.error.empty()) {
      EXPECT_TRUE(ok) << c.name << ": " << error;
      EXPECT_LE(table.rows.size(), 1u) << c.name;
      continue;
    }
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name << ": " << error;
    EXPECT_TRUE(table.rows.empty()) << c.name;
  }
}

// The kept reproducers of hostile files (tests/fixtures/tables/make_hostile.py): each is read at
// once, to the message that names its fault, or to the cells the sheet shows.
TEST(TableReaders, HostileFixtures) {
  struct Case {
    const char* file;
    std::string error;  // the start of the message; empty: read
    std::string cell;   // then: the text of cell A1
    TableLimits limits = TableLimits();
  };
  // The merged copies count against the text held: with the usual 256 MiB the same files stop
  // after 4096 copies (bench/README.md); here a smaller limit keeps the test quick.
  TableLimits text16M;
  text16M.maxTextBytes = 16u << 20;
  const Case cases[] = {
      {"row_number_overflow.xlsx", Text(Msg::TableDamaged), ""},
      {"duration_overflow.ods", "", "PT9999999999999999H"},
      {"merged_64k_cell.xlsx", Text(Msg::TableTooBig), "", text16M},
      {"merged_64k_cell.ods", Text(Msg::TableTooBig), "", text16M},
      {"attribute_32mb.xlsx", Text(Msg::TableTooBig), ""},
      {"number_formats_30mb.xlsx", Text(Msg::TableTooBig), ""},
      {"number_format_500_decimals.xlsx", "", "1.5" + std::string(499, '0')},
  };
  for (const Case& c : cases) {
    Table table;
    std::string error;
    const bool ok = ReadTableBytes(ReadBytes(Fixture(std::string("hostile/") + c.file)), "", table,
                                   error, c.limits);
    if (c.error.empty()) {
      ASSERT_TRUE(ok) << c.file << ": " << error;
      EXPECT_EQ(GbkToUtf8(table.Cell(0, 0)), c.cell) << c.file;
    } else {
      EXPECT_FALSE(ok) << c.file;
      EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.file << ": " << error;
    }
  }
}

// A token just under the limit is read whole however the unpacking cuts it; a comment and a
// processing instruction longer than the limit are refused like a tag.
TEST(TableReaders, LongTokensWithinTheLimit) {
  TableLimits limits;
  limits.maxTokenBytes = 1 << 20;
  const std::string value(900 * 1024, 'v');
  const std::string fits =
      MakeXlsx(SheetXml("<!-- " + std::string(900 * 1024, 'c') + " -->" +
                        "<sheetData><row r=\"1\"><c t=\"str\" x=\"" + value +
                        "\"><v>W&amp;&#x4E00;<![CDATA[ <a> ]]></v></c></row></sheetData>"));
  Table table;
  std::string error;
  ASSERT_TRUE(ReadTableBytes(fits, "", table, error, limits)) << error;
  EXPECT_EQ(GbkToUtf8(table.Cell(0, 0)), "W&一 <a> ");
  for (const std::string& token :
       {"<!-- " + std::string(2 << 20, 'c') + " -->", "<?pi " + std::string(2 << 20, 'p') + "?>"}) {
    EXPECT_FALSE(
        ReadTableBytes(MakeXlsx(SheetXml(token + "<sheetData/>")), "", table, error, limits));
    EXPECT_EQ(error, Text(Msg::TableTooBig));
  }
}

TEST(TableReaders, XlsxCellsAndRows) {
  // Cells without references, a reference that skips columns, shared strings with phonetic
  // runs, booleans, errors, an inline rich string.
  const std::string sheet = SheetXml(
      R"(<sheetData><row><c t="s"><v>0</v></c><c r="C1" t="b"><v>1</v></c><c t="e"><v>#N/A</v></c></row>)"
      R"(<row r="3"><c t="inlineStr"><is><r><t>ri</t></r><r><t xml:space="preserve">ch </t></r></is></c><c t="s"><v>7</v></c><c><f>1+1</f></c></row></sheetData>)");
  const std::string strings =
      R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>漢</t><rPh sb="0" eb="1"><t>かん</t></rPh></si></sst>)";
  const std::string rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="../xl/sharedStrings.xml"/></Relationships>)";
  Table table;
  std::string error;
  ASSERT_TRUE(ReadTableBytes(
      MakeXlsx(sheet, {{"xl/sharedStrings.xml", strings}, {"xl/_rels/workbook.xml.rels", rels}}),
      "S", table, error))
      << error;
  EXPECT_EQ(Utf8Rows(table), (Rows{{"1", "漢", "", "TRUE", "#N/A"}, {"3", "rich "}}));
}

TEST(TableReaders, OdsRepeatsAndMerges) {
  const std::string ods = MakeOds(
      R"(<table:table table:name="A"/>)"
      R"(<table:table table:name="B"><table:table-row table:number-rows-repeated="2">)"
      R"(<table:table-cell table:number-columns-repeated="2" office:value-type="string"><text:p>x</text:p></table:table-cell>)"
      R"(<table:table-cell table:number-rows-spanned="3" office:value-type="string"><text:p>m</text:p></table:table-cell></table:table-row>)"
      R"(<table:table-row table:number-rows-repeated="5"/>)"
      R"(<table:table-row><table:table-cell office:value-type="float" office:value="3"/><table:covered-table-cell office:value-type="string"><text:p>hidden</text:p></table:covered-table-cell></table:table-row>)"
      R"(</table:table>)");
  Table table;
  std::string error;
  ASSERT_TRUE(ReadTableBytes(ods, "B", table, error)) << error;
  // Row 2 is a repeat of row 1; the merge of C1:C3 reaches row 2 only, row 3 being empty.
  EXPECT_EQ(Utf8Rows(table), (Rows{{"1", "x", "x", "m"}, {"2", "x", "x", "m"}, {"8", "3"}}));
  std::vector<std::string> names;
  ASSERT_TRUE(ListOdsSheets(ods, names, error));
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(ReadTableBytes(ods, "C", table, error));
  EXPECT_EQ(error, "表格中找不到工作表“C”。");
  // A long name is shortened between two characters, never inside one.
  std::string longName;
  for (int i = 0; i < 300; ++i) longName += "线";
  EXPECT_FALSE(ReadTableBytes(ods, longName, table, error));
  std::string shown;
  for (int i = 0; i < 60; ++i) shown += "线";
  EXPECT_EQ(error, "表格中找不到工作表“" + shown + "…”。");
}

}  // namespace
}  // namespace kelvora
