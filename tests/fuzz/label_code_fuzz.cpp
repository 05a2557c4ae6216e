// A code written in page content: found as the escapes read it, made for a copy with libzint
// and checked, written back by the form maker, and kept whole by text import's cut.
#include "document/code_form.h"
#include "document/print_settings.h"
#include "document/text_import.h"
#include "fuzz_support.h"
#include "layout/label_code.h"
#include "layout/page_chars.h"
#include "layout/page_text.h"

using namespace kelvora;

// Input: the copy's index, a byte choosing the print mode, then the page content.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int index = data[0];
  const PrintMode mode = data[1] & 1 ? PrintMode::Graphic : PrintMode::Text;
  const std::string_view content = fuzz::Bytes(data + 2, size - 2);

  const std::optional<PageCode> code = FindPageCode(content, mode);
  if (code) {
    // The form found is a whole form, as the form's own scan reads it.
    const std::optional<CodeFormScan> scan = ScanCodeForm(content, code->at);
    FUZZ_CHECK(scan && scan->length == code->length);
    FUZZ_CHECK(content.substr(code->at + code->length - 2, 2) == "\\]");
    FUZZ_CHECK(code->before == (code->at == 0));

    // A code is made, or refused with a reason; a made one fits the band in whole dots.
    const MadeCode made = MakeLabelCode(*code, index);
    FUZZ_CHECK(made.code.has_value() == made.refusal.empty());
    if (made.code) {
      const LabelCode& c = *made.code;
      FUZZ_CHECK(c.module >= CODE_MODULE_MIN && c.module <= CODE_MODULE_MAX);
      FUZZ_CHECK(c.symbol.columns > 0 && c.symbol.rows > 0);
      FUZZ_CHECK(c.symbol.dark.size() ==
                 static_cast<size_t>(c.symbol.columns) * static_cast<size_t>(c.symbol.rows));
      FUZZ_CHECK(c.HeightDots() <= CODE_BAND_DOTS);
    }

    // Its data written into a form of its own reads back as the same data.
    if (!HasPageCode(code->data, PrintMode::Graphic) && code->data.size() <= 340 &&
        (code->data.empty() || !IsLeadByte(code->data.back()))) {
      const std::string form = MakeCodeForm(code->kind, 5, code->data);
      const std::optional<PageCode> again = FindPageCode(form, PrintMode::Graphic);
      FUZZ_CHECK(again && again->length == form.size() && again->kind == code->kind &&
                 again->module == 5);
      int n1 = 0, n2 = 0;
      FUZZ_CHECK(ExpandCodeData(*again, index, n1) == ExpandCodeData(*code, index, n2));
      FUZZ_CHECK(n1 == n2);
    }
  }

  // Text import cuts a line into pages of 48 bytes, never inside the first code form.
  bool plain = true;
  for (char c : content) plain = plain && static_cast<unsigned char>(c) >= 0x20;
  if (plain) {
    size_t at = 0;
    std::vector<size_t> cuts;
    ForEachImportLine(content, [&](std::string_view piece) {
      FUZZ_CHECK(content.substr(at, piece.size()) == piece);
      at += piece.size();
      cuts.push_back(at);
    });
    FUZZ_CHECK(at == content.size());
    if (const std::optional<PageCode> first = FindPageCode(content, PrintMode::Graphic)) {
      for (size_t cut : cuts) FUZZ_CHECK(cut <= first->at || cut >= first->at + first->length);
    }
  }
  return 0;
}
