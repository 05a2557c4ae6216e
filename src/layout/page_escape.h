// The escape language of page content: row break, printer characters and sequence numbers.
//   \A p s1 s2 e1 e2   decimal sequence from s1s2 to e1e2, p the fill digit (0, 1 "0", 2 " ")
//   \H p s1 s2 e1 e2   the same in hexadecimal
//   \W c1 c2           letter sequence
//   \V h1 h2           one printer character by its code (text mode only)
//   \n                 end of the first row
//   \\                 one backslash
//   \[KIND:DATA\]      a code beside the text (its form is in document/code_form.h)
// One scanner tells what an escape is; the preview's text, the measures and the printer's text
// stream each take its answer their own way.
#pragma once

#include <cstddef>
#include <string_view>

#include "document/print_settings.h"

namespace kelvora {

enum class Escape { Backslash, Sequence, Letters, PrinterChar, RowBreak, Code, Other };

struct EscapeScan {
  Escape kind = Escape::Other;
  size_t length = 1;  // bytes it takes; an Other escape is its backslash alone
};

// What the escape at `i` is (text[i] == '\\', not the last byte). `sequenceAllowed`: a sequence
// may still be taken here; when not, \A, \H and \W are Other. \V is a printer character in text
// mode only. The four digits of \A and \H are checked by whoever takes the value. A code is one
// escape, its data included, in either mode and wherever it stands; it shows nothing in the text.
EscapeScan ScanEscape(std::string_view text, size_t i, bool sequenceAllowed, PrintMode printMode);

// The code of the printer character escape at `i`.
int PrinterCharCode(std::string_view text, size_t i);

}  // namespace kelvora
