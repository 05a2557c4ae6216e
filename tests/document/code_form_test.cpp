/*
 * Tests the code form, a backslash and bracket followed by a kind, an optional module, a colon,
 * the data, and a backslash and closing bracket. ScanCodeForm reads a form at an offset, and
 * MakeCodeForm writes one whose data reads back whole. SplitImportLines must never cut a form when
 * it breaks imported text at 48 bytes. Table templates must place cells into a form's data as
 * literal text.
 */
#include "document/code_form.h"

#include <gtest/gtest.h>

#include "document/table_template.h"
#include "document/text_import.h"

namespace kelvora {
namespace {

// A form's length runs to its end. The module is 4 when it is not written, and up to six digits
// are read, even 999999, while seven are refused. A backslash that is a character's second byte
// ends nothing.
TEST(CodeForm, ReadsTheWholeFormAndNothingElse) {
  struct Case {
    const char* name;
    std::string text;
    bool form;
    CodeKind kind;
    long module;
    std::string data;
  };
  const Case cases[] = {
      {"default module", "\\[qr:X1-01\\]", true, CodeKind::Qr, 4, "X1-01"},
      {"module written", "\\[datamatrix,3:A\\]", true, CodeKind::DataMatrix, 3, "A"},
      {"kind in any case", "\\[DataMatrix-Rect:A\\]", true, CodeKind::DataMatrixRect, 4, "A"},
      {"huge module size is read, for the check to refuse", "\\[code128,999999:A\\]", true,
       CodeKind::Code128, 999999, "A"},
      {"sequence in the data", "\\[microqr:M\\A10120\\]", true, CodeKind::MicroQr, 4, "M\\A10120"},
      {"\\\\] is a backslash and a bracket", "\\[qr:a\\\\]b\\]", true, CodeKind::Qr, 4, "a\\\\]b"},
      {"a character's second byte 0x5C ends nothing", "\\[qr:\x81\\]x\\]", true, CodeKind::Qr, 4,
       "\x81\\]x"},
      {"empty data is a form (the check refuses it)", "\\[qr:\\]", true, CodeKind::Qr, 4, ""},
      {"unknown kind", "\\[qrcode:A\\]", false, {}, 0, ""},
      {"no colon", "\\[qr A\\]", false, {}, 0, ""},
      {"no end", "\\[qr:A", false, {}, 0, ""},
      {"only a bracket at the end", "\\[qr:A]", false, {}, 0, ""},
      {"module without digits", "\\[qr,:A\\]", false, {}, 0, ""},
      {"seven digits of module", "\\[qr,1234567:A\\]", false, {}, 0, ""},
      {"a plain bracket", "\\[", false, {}, 0, ""},
      {"data longer than a form holds", "\\[qr:" + std::string(513, 'x') + "\\]", false, {}, 0, ""},
  };
  for (const Case& c : cases) {
    const auto scan = ScanCodeForm(c.text, 0);
    ASSERT_EQ(scan.has_value(), c.form) << c.name;
    if (!scan) continue;
    EXPECT_EQ(scan->length, c.text.size()) << c.name;
    EXPECT_EQ(scan->kind, c.kind) << c.name;
    EXPECT_EQ(scan->module, c.module) << c.name;
    EXPECT_EQ(c.text.substr(scan->dataStart, scan->dataLength), c.data) << c.name;
  }
  // 512 bytes of data are accepted, while the 513 above are refused.
  EXPECT_EQ(ScanCodeForm("\\[qr:" + std::string(512, 'x') + "\\]", 0)->dataLength, 512u);
}

// A module of 4 is left out of the form. A backslash before a bracket, a lone trailing backslash,
// and a lone final lead byte (made "?") are changed so that the scan reads to the form's true end.
TEST(CodeForm, MakesFormsThatHoldTheirDataWhole) {
  struct Case {
    std::string data;
    int module;
    std::string form;
  };
  const Case cases[] = {
      {"X1-\\A10120", 4, "\\[datamatrix:X1-\\A10120\\]"},
      {"A", 3, "\\[datamatrix,3:A\\]"},
      // Each of these shows as itself in text; in the form too.
      {"a\\]b", 4, "\\[datamatrix:a\\\\]b\\]"},
      {"end\\", 4, "\\[datamatrix:end\\\\\\]"},
      {"two\\\\", 4, "\\[datamatrix:two\\\\\\]"},
      {"half\xb1", 4, "\\[datamatrix:half?\\]"},
      {"\xb1\\", 4, "\\[datamatrix:\xb1\\\\]"},
  };
  for (const Case& c : cases) {
    const std::string form = MakeCodeForm(CodeKind::DataMatrix, c.module, c.data);
    EXPECT_EQ(form, c.form) << c.data;
    const auto scan = ScanCodeForm(form, 0);
    ASSERT_TRUE(scan) << c.data;
    EXPECT_EQ(scan->length, form.size()) << c.data;
  }
  EXPECT_EQ(MakeCodeForm(CodeKind::Code128, 4, "X"), "\\[code128:X\\]");
  // Every kind's name maps back to the same kind.
  for (int k = 0; k < CODE_KIND_COUNT; ++k) {
    const auto kind = static_cast<CodeKind>(k);
    EXPECT_EQ(CodeKindFromName(CodeKindName(kind)), kind);
  }
}

// The form is 37 bytes. Starting after 40 bytes, it crosses byte 48, so the page runs to 77 bytes.
// The count starts again after it, so 50 b's split 48 and 2.
TEST(CodeForm, TextImportCutsNoForm) {
  const std::string form = "\\[qr:https://example.org/cable/W101\\]";  // 37 bytes
  const std::string a40(40, 'a');
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"a form across the 48th byte goes whole into its page",
       a40 + form + "tail",
       {a40 + form, "tail"}},
      {"a form starting at the 48th byte starts the next page",
       std::string(48, 'a') + form,
       {std::string(48, 'a'), form}},
      {"after the form the count starts again",
       a40 + form + std::string(50, 'b'),
       {a40 + form, std::string(48, 'b'), "bb"}},
      {"no form, the cut as always", a40 + "\\[qr:abcdefghijkl", {a40 + "\\[qr:abc", "defghijkl"}},
      {"an escaped backslash starts no form",
       a40 + "\\\\[qr:abcdefgh\\]",
       {a40 + "\\\\[qr:ab", "cdefgh\\]"}},
      {"forms end at the line end",
       a40 + "\\[qr:abcdefgh\r\nx\\]",
       {a40 + "\\[qr:abc", "defgh", "x\\]"}},
      {"a broken form first, a whole one after it",
       std::string(20, 'a') + "\\[qr:" + std::string(12, 'c') + form,
       {std::string(20, 'a') + "\\[qr:" + std::string(12, 'c') + form}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitImportLines(c.text), c.lines) << c.name;

  // Many heads that never end cost a bounded look ahead each: this is quick.
  std::string hostile;
  // 200000 heads make 1,000,000 bytes. The sum below checks that no byte is lost or doubled.
  for (int i = 0; i < 200000; ++i) hostile += "\\[qr:";
  size_t bytes = 0;
  for (const std::string& l : SplitImportLines(hostile)) bytes += l.size();
  EXPECT_EQ(bytes, hostile.size());
}

// The cell is put into the form with each backslash doubled, and the form still runs to the end of
// the content.
TEST(CodeForm, TemplatesFillCodesWithCellsHeldLiterally) {
  TableTemplate t;
  std::string error;
  ASSERT_TRUE(ParseTableTemplate("{A}\\[datamatrix:{A}\\]", {}, t, error)) << error;
  EXPECT_FALSE(t.twoRows);
  // A cell that holds the form's end, a backslash, a row break: all stay the cell's text.
  const std::string content = FillTableTemplate(t, {"W\\]1\\n\\"});
  const auto scan = ScanCodeForm(content, content.find("\\["));
  ASSERT_TRUE(scan) << content;
  EXPECT_EQ(content.substr(scan->dataStart, scan->dataLength), "W\\\\]1\\\\n\\\\");
  EXPECT_EQ(content.find("\\[") + scan->length, content.size());
  // A row break written in a code's data breaks no row.
  EXPECT_FALSE(PageTextHasRowBreak("\\[qr:a\\nb\\]"));
  EXPECT_TRUE(PageTextHasRowBreak("\\[qr:a\\]\\nb"));
}

}  // namespace
}  // namespace kelvora
