/*
 * Tells what each page escape is from the bytes after its backslash, tried in a fixed order:
 * doubled backslash, code form, sequence, letters, printer character, row break, and otherwise a
 * lone backslash. PrinterCharCode then reads the two hex digits of a printer character.
 */
#include "layout/page_escape.h"

#include "document/code_form.h"
#include "document/print_settings.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

bool IsFillDigit(char c) { return c >= '0' && c <= '2'; }

// The first digit of a \V code: 2..9 or A..F, so that the byte is 0x20 or above.
bool IsPrinterCharLead(char c) {
  return (c >= '2' && c <= '9') || (AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'F');
}

}  // namespace

EscapeScan ScanEscape(std::string_view t, size_t i, bool sequenceAllowed, PrintMode printMode) {
  const char c = t[i + 1];
  const char u = AsciiUpper(c);
  const size_t left = t.size() - i;
  if (c == '\\') return {Escape::Backslash, 2};
  if (c == '[') {
    if (const std::optional<CodeFormScan> code = ScanCodeForm(t, i)) {
      return {Escape::Code, code->length};
    }
  }
  // `left` counts from the backslash, so 7 covers the backslash, the letter, the fill digit and
  // four digits. Those four digits are not checked here.
  if ((u == 'A' || u == 'H') && left >= 7 && IsFillDigit(t[i + 2]) && sequenceAllowed) {
    return {Escape::Sequence, 7};
  }
  if (u == 'W' && left >= 4 && sequenceAllowed && IsAsciiLetter(t[i + 2]) &&
      IsAsciiLetter(t[i + 3])) {
    return {Escape::Letters, 4};
  }
  if (u == 'V' && printMode == PrintMode::Text && left >= 4 && IsPrinterCharLead(t[i + 2]) &&
      IsAsciiHexDigit(t[i + 3])) {
    return {Escape::PrinterChar, 4};
  }
  if (u == 'N') return {Escape::RowBreak, 2};
  return {Escape::Other, 1};
}

int PrinterCharCode(std::string_view t, size_t i) {
  // For example, \V41 gives 16*4+1 = 65.
  return 16 * HexDigitValue(t[i + 2]) + HexDigitValue(t[i + 3]);
}

}  // namespace kelvora
