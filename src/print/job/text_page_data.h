// Text-mode page data: a page becomes format commands, its text as raw characters and at most one
// sequence command, with which the printer numbers the labels itself.
#pragma once

#include <string>
#include <string_view>

#include "document/label_format.h"
#include "document/page_ref.h"
#include "document/vocabulary.h"
#include "print/job/job_dialog.h"
#include "print/stream/data_stream.h"

namespace kelvora {

// What a job remembers of the font replacement dialog, for pages with a screen font. Empty (these
// values) at the start of every job.
struct FontReplacementMemory {
  std::string font = gbk::FIXED_3MM_FULL;  // GBK
  bool replaceAll = false;
  bool fullWidth = true;
};

// The commands of one page, in order: ESC F, K, S, G, P, then L, N or Y, ESC R "000", ESC R with
// the repeat count, the text, ESC E, as one unit of the sink. A page with a screen font asks the
// dialog for its replacement unless the job replaces all of them. `tellChinese` as for
// SendTextContent.
[[nodiscard]] Sent SendTextPage(const PageRef& page, FontReplacementMemory& memory,
                                CommandSink& sink, JobDialog& dialog, bool tellChinese = true);

// The page text: raw characters, ESC C between the rows of a two-row page, one sequence command
// in place of the first valid sequence escape. Double-byte characters and control bytes are
// dropped, each kind told once through `prompt` (the Chinese only with `tellChinese`: false when
// the user was asked before the job).
[[nodiscard]] Sent SendTextContent(std::string_view content, int rows, CommandSink& sink,
                                   Prompt& prompt, bool tellChinese = true);

// Sends `pending` as raw text and then ESC A (letter A/a, four decimal digits) or ESC H (letter
// H/h, four hexadecimal digits) with the fill digit, start and end, and clears `pending`.
// NotASequence: nothing sent, `pending` kept.
enum class SequenceSent { Written, Stop, NotASequence };
[[nodiscard]] SequenceSent SendSequenceCommand(std::string& pending, char fill,
                                               std::string_view digits, char letter,
                                               CommandSink& sink);

// The ESC "S" size digit value (0..5) of a fixed font text and its width flag: the first of its
// last 5 bytes, "2" for 2 mm, "6" for 6 mm, else 3 mm.
// (The replacement font the user picks comes as such a text.)
int TextFontSize(std::string_view fontText, bool fullWidth);
// The ESC "S" size digit value of a page's printer font.
int PrinterFontSize(const PrinterFont& font);

}  // namespace kelvora
