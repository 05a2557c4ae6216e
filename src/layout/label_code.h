// The code a page carries beside its text: found in the content (page_code.h), its data read for
// one copy (page_text.h), made into modules by libzint (code_symbol.h) and measured in printer
// dots, quiet zones included. One code per page; the
// code stands before the text when its form is written first, else after it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/code_form.h"
#include "document/print_settings.h"
#include "layout/code_symbol.h"
#include "layout/page_code.h"

namespace kelvora {

inline constexpr int CODE_MODULE_MIN = 3;  // smaller modules do not read at 300 dpi
inline constexpr int CODE_MODULE_MAX = 8;  // no code is smaller than the band at 9
// The band of the print head a label's picture is centred on, in dots: the highest code.
inline constexpr int CODE_BAND_DOTS = 87;
// A Code 128's bars, in modules across the tape.
inline constexpr int CODE_BAR_MODULES = 10;

// The content without its code form, and a content with `form` put before or after `text`.
std::string ContentWithoutCode(std::string_view content, const PageCode& code);
std::string ContentWithCode(std::string_view text, std::string_view form, bool before);

// A code made for one label, ready to be drawn: N × N dots per module.
struct LabelCode {
  CodeKind kind = CodeKind::DataMatrix;
  int module = CODE_MODULE_DEFAULT;
  bool before = false;
  CodeSymbol symbol;

  // Quiet zones in modules: DataMatrix 1, QR 4, Micro QR 2, Code 128 10 along and none across
  // (its bars end where they end).
  int QuietAlong() const;
  int QuietAcross() const;
  // Module rows drawn: the symbol's, or the bars' height of a Code 128.
  int RowsDrawn() const;
  // The code in dots, quiet zones included.
  int WidthDots() const { return (symbol.columns + 2 * QuietAlong()) * module; }
  int HeightDots() const { return (RowsDrawn() + 2 * QuietAcross()) * module; }
};

// The code of copy `index`, or why it cannot be printed (UTF-8, for the user): a module size
// outside 3..8, no data, data the kind cannot hold or encode, a code higher than the band.
struct MadeCode {
  std::optional<LabelCode> code;
  std::string refusal;
};
MadeCode MakeLabelCode(const PageCode& code, int index);

// The bytes a code of `data` (GBK) carries: UTF-8.
std::string CodeBytes(std::string_view gbkData);

// The kind's name as the user reads it ("QR码").
const char* CodeKindTitle(CodeKind kind);

// The code of every label of a content of `labels` labels (at least one), checked: false with
// the first refusal, else the widest and highest of them in dots. A content without a code
// passes with nothing measured.
struct PageCodeCheck {
  bool hasCode = false;
  std::string refusal;  // empty: every label's code can be printed
  int widthDots = 0;
  int heightDots = 0;
};
PageCodeCheck CheckPageCode(std::string_view content, int labels, PrintMode printMode);

// Dots along the tape in tenths of a millimetre, rounded up.
int DotsToTenths(int dots);

}  // namespace kelvora
