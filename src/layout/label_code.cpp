/*
 * Joins a code form with page text and builds the printable code of each label. MakeLabelCode
 * expands a PageCode's data for one label index. It converts that data from GBK to UTF-8, except
 * for Code 128, which must be printable ASCII. It then encodes the data with EncodeCodeSymbol and
 * refuses any symbol higher than CODE_BAND_DOTS, suggesting a smaller module. CheckPageCode runs
 * this for every label of a page and keeps the largest width and height.
 */
#include "layout/label_code.h"

#include <algorithm>

#include "document/print_settings.h"
#include "layout/page_text.h"
#include "platform/gbk.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

// Indexed by the CodeKind value, so the order must follow the enum's.
constexpr Msg kKindTitles[CODE_KIND_COUNT] = {Msg::CodeKindDataMatrix, Msg::CodeKindDataMatrixRect,
                                              Msg::CodeKindQr, Msg::CodeKindMicroQr,
                                              Msg::CodeKindCode128};

// The largest module size from `below` - 1 down to the smallest at which the code is no higher
// than the band; 0 when there is none.
int LargestModuleThatFits(const LabelCode& code, int below) {
  // A copy is used so only the module changes while the encoded symbol stays the same for each
  // trial.
  LabelCode c = code;
  // With below = 5, modules 4, 3 and so on down to CODE_MODULE_MIN are tried, and the first one
  // that fits is the largest.
  for (int m = below - 1; m >= CODE_MODULE_MIN; --m) {
    c.module = m;
    if (c.HeightDots() <= CODE_BAND_DOTS) return m;
  }
  return 0;
}

}  // namespace

std::string ContentWithoutCode(std::string_view content, const PageCode& code) {
  std::string out(content.substr(0, code.at));
  // std::min keeps the tail's start within the content when the code's end would pass it.
  out.append(content.substr(std::min(content.size(), code.at + code.length)));
  return out;
}

std::string ContentWithCode(std::string_view text, std::string_view form, bool before) {
  std::string out;
  out.reserve(text.size() + form.size());
  if (before) out.append(form);
  out.append(text);
  if (!before) out.append(form);
  return out;
}

// Quiet modules along the tape for each kind; both DataMatrix kinds fall to the default of 1.
int LabelCode::QuietAlong() const {
  switch (kind) {
    case CodeKind::Qr:
      return 4;
    case CodeKind::MicroQr:
      return 2;
    case CodeKind::Code128:
      return 10;
    default:
      return 1;
  }
}

// Code 128 has no quiet zone across, and its bars fill the height they are drawn.
int LabelCode::QuietAcross() const { return kind == CodeKind::Code128 ? 0 : QuietAlong(); }

int LabelCode::RowsDrawn() const {
  // Code 128's symbol is one row, drawn CODE_BAR_MODULES high.
  return kind == CodeKind::Code128 ? CODE_BAR_MODULES : symbol.rows;
}

std::string CodeBytes(std::string_view gbkData) { return GbkToUtf8(gbkData); }

const char* CodeKindTitle(CodeKind kind) {
  const auto i = static_cast<size_t>(kind);
  // A kind outside the table gets an empty title rather than reading past it.
  return i < std::size(kKindTitles) ? Text(kKindTitles[i]) : "";
}

MadeCode MakeLabelCode(const PageCode& code, int index) {
  MadeCode out;
  const char* title = CodeKindTitle(code.kind);
  // The module is checked before anything is encoded, so an out-of-range size never reaches the
  // encoder.
  if (code.module < CODE_MODULE_MIN || code.module > CODE_MODULE_MAX) {
    out.refusal = Format(Msg::CodeModuleRange, static_cast<int>(code.module), CODE_MODULE_MIN,
                         CODE_MODULE_MAX);
    return out;
  }
  int count = 0;
  // The data as label `index` reads it, so each label can carry different data.
  const std::string data = ExpandCodeData(code, index, count);
  std::string bytes;
  if (code.kind == CodeKind::Code128) {
    // Code 128 reaches beyond ASCII only through code pages that readers do not agree on.
    for (char c : data) {
      const auto b = static_cast<unsigned char>(c);
      // Only bytes 0x20..0x7E pass; control characters are refused as well as bytes above ASCII.
      if (b < 0x20 || b > 0x7E) {
        out.refusal = Text(Msg::CodeAsciiOnly);
        return out;
      }
    }
    bytes = data;
  } else {
    bytes = CodeBytes(data);
  }
  EncodedCode encoded = EncodeCodeSymbol(code.kind, bytes);
  switch (encoded.failure) {
    case CodeFailure::None:
      break;
    case CodeFailure::Empty:
      out.refusal = Text(Msg::CodeEmpty);
      return out;
    case CodeFailure::TooLong:
      out.refusal = Format(Msg::CodeTooLong, title);
      return out;
    case CodeFailure::BadCharacters:
      out.refusal = Format(Msg::CodeBadCharacters, title);
      return out;
    case CodeFailure::Other:
      out.refusal = Format(Msg::CodeFailed, title);
      return out;
  }
  LabelCode made;
  made.kind = code.kind;
  made.module = static_cast<int>(code.module);
  made.before = code.before;
  made.symbol = std::move(encoded.symbol);
  // A symbol taller than the band is refused, and the message names the largest smaller module
  // that would fit, or says the data is too much even at CODE_MODULE_MIN.
  if (made.HeightDots() > CODE_BAND_DOTS) {
    out.refusal = Format(Msg::CodeTooHigh, made.HeightDots(), made.module, CODE_BAND_DOTS);
    const int smaller = LargestModuleThatFits(made, made.module);
    out.refusal += smaller > 0 ? Format(Msg::CodeSmallerModule, smaller)
                               : Format(Msg::CodeTooMuchData, CODE_MODULE_MIN);
    return out;
  }
  out.code = std::move(made);
  return out;
}

PageCodeCheck CheckPageCode(std::string_view content, int labels, PrintMode printMode) {
  PageCodeCheck check;
  const std::optional<PageCode> code = FindPageCode(content, printMode);
  if (!code) return check;
  check.hasCode = true;
  // Two code forms on one page are refused before any label is encoded.
  if (code->forms > 1) {
    check.refusal = Text(Msg::CodeTwoCodes);
    return check;
  }
  // At least label 0 is checked even when `labels` is 0; the maxima cover every label because
  // their data can differ.
  for (int k = 0; k < std::max(labels, 1); ++k) {
    const MadeCode made = MakeLabelCode(*code, k);
    if (!made.code) {
      check.refusal = made.refusal;
      return check;
    }
    check.widthDots = std::max(check.widthDots, made.code->WidthDots());
    check.heightDots = std::max(check.heightDots, made.code->HeightDots());
  }
  return check;
}

// Each dot counts 254/300 tenths, rounded up and widened against overflow: 100 dots gives (25400 +
// 299) / 300 = 85.
int DotsToTenths(int dots) { return static_cast<int>((int64_t{dots} * 254 + 299) / 300); }

}  // namespace kelvora
