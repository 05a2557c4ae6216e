// Page content read for one copy: its rows, its sequence values, its code's data, what of it shows
// and what the printer is sent. The escapes it is written in are in page_escape.h.
#pragma once

#include <string>
#include <string_view>

#include "document/print_settings.h"
#include "layout/page_code.h"

namespace kelvora {

class Prompt;

// How page text is read: the print mode decides what a character is; while measuring, a
// sequence without fill that grows from one digit to two is widened with a blank so that the
// measured text is as wide as its widest value.
struct TextRules {
  PrintMode printMode = PrintMode::Text;
  bool measuring = false;
};

// Appends the value of copy `index` to `out` and sets `seqCount`; false when the escape is not
// valid (nothing appended).
bool FormatSequenceValue(std::string_view fill, std::string_view digits, char letter, int& seqCount,
                         int index, std::string& out, bool measuring);

// The text of copy `index`. Only the first valid sequence escape is expanded; in the second row
// only when the first row expanded none (`seqCount` still 0).
std::string ExpandPageText(std::string_view text, int index, int& seqCount, bool secondRow,
                           const TextRules& rules);

// The data of a page's code for copy `index` (GBK), its sequence's count in `seqCount`.
std::string ExpandCodeData(const PageCode& code, int index, int& seqCount);

// The number of values of the code data's sequence (0 without one, or without a code).
int PageCodeCount(std::string_view content, PrintMode printMode);

// Splits `content` into its rows (first row back into `content`), expanding them for copy
// `index` unless `raw`. A row count other than 1 or 2 is told through `prompt` (when given) and
// taken as 1. Returns the sequence count.
int SplitPageRows(std::string& content, std::string& second, int rows, int index, bool raw,
                  const TextRules& rules, Prompt* prompt);

// The longest leading part of `text` that shows at most `limit` characters, escapes and
// double-byte characters kept whole (in text mode a double-byte character counts as two).
std::string KeepVisibleChars(std::string_view text, int limit, bool secondRow, int& seqCount,
                             const TextRules& rules);

// Makes the raw first row `row` end where a row break put after it is read as one: a backslash
// left open at its end is doubled (it shows as itself either way), and in graphic mode a lead
// byte without its second byte, which would take the break's backslash as its own, becomes "?".
void CloseRowBeforeBreak(std::string& row, PrintMode printMode);

// Character cells that text-mode printing sends for the content.
int CountPrintCells(std::string_view text, const TextRules& rules);

// The byte that shows printer character `code`.
char PrinterCharToDisplay(int code);

}  // namespace kelvora
