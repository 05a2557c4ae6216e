// Page text with its escapes, as the window, the print job and the fit check read it: expanded
// for a copy (text and graphic mode, measuring or not), split into its rows, cut to a number of
// visible characters, counted in print cells.
#include "fuzz_support.h"
#include "layout/page_text.h"
#include "document/print_settings.h"

using namespace kelvora;

// Input: a byte of switches, the copy's index, a character limit, then the page text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t switches = data[0];
  const int index = data[1];
  const int limit = data[2];
  const std::string_view text = fuzz::Bytes(data + 3, size - 3);
  const bool secondRow = (switches & 4) != 0;
  const bool raw = (switches & 8) != 0;
  const int rows = (switches >> 4) % 4;  // 0 and 3 are wrong counts, told and taken as 1

  for (PrintMode mode : {PrintMode::Text, PrintMode::Graphic}) {
    for (bool measuring : {false, true}) {
      const TextRules rules{mode, measuring};
      int seqCount = 0;
      const std::string expanded = ExpandPageText(text, index, seqCount, secondRow, rules);
      FUZZ_CHECK(seqCount >= 0);

      std::string content(text), second;
      fuzz::YesPrompt prompt;
      SplitPageRows(content, second, rows, index, raw, rules, &prompt);
      FUZZ_CHECK((rows == 1 || rows == 2) == (prompt.messages == 0));
      if (raw && rows == 2) FUZZ_CHECK(content.size() + second.size() <= text.size());

      int keptSeq = 0;
      const std::string kept = KeepVisibleChars(text, limit, secondRow, keptSeq, rules);
      FUZZ_CHECK(text.substr(0, kept.size()) == kept);
      FUZZ_CHECK(CountPrintCells(text, rules) >= 0);
    }
  }
  return 0;
}
