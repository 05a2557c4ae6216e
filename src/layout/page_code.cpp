/*
 * Finds the first code escape in page content by walking the content the way the escape scanner
 * reads it, and only counts any later code forms. In graphic mode, lead-byte pairs are stepped
 * over whole, so a second byte equal to a backslash never starts an escape.
 */
#include "layout/page_code.h"

#include "document/print_settings.h"
#include "layout/page_chars.h"
#include "layout/page_escape.h"

namespace kelvora {

std::optional<PageCode> FindPageCode(std::string_view t, PrintMode printMode) {
  // The walk of the content's escapes: whatever starts a code form there starts it here.
  const bool graphic = printMode == PrintMode::Graphic;
  std::optional<PageCode> found;
  for (size_t i = 0; i < t.size();) {
    if (t[i] != '\\') {
      i += graphic && IsLeadByte(t[i]) ? 2 : 1;
      continue;
    }
    // A backslash as the last byte is not scanned, because ScanEscape reads the byte after it.
    if (i + 1 == t.size()) break;
    const EscapeScan e = ScanEscape(t, i, false, printMode);
    if (e.kind == Escape::Code) {
      if (found) {
        ++found->forms;
      } else {
        const std::optional<CodeFormScan> scan = ScanCodeForm(t, i);
        PageCode code;
        code.kind = scan->kind;
        code.module = scan->module;
        code.data = std::string(t.substr(scan->dataStart, scan->dataLength));
        code.before = i == 0;
        code.at = i;
        code.length = scan->length;
        found = std::move(code);
      }
      i += e.length;
    } else {
      i += e.kind == Escape::Backslash ? 2 : 1;
    }
  }
  return found;
}

}  // namespace kelvora
