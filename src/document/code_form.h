// How page content writes a code (DataMatrix, QR, Micro QR, Code 128) beside its text:
//   \[KIND:DATA\]      a code of module size 4 dots
//   \[KIND,N:DATA\]    module size N dots
// KIND is datamatrix, datamatrix-rect, qr, microqr or code128 (any case). DATA is page text up to
// the first "\]": "\\" is a backslash (so "\\]" is a backslash and a bracket), the sequence
// escapes (\A, \H, \W) count from copy to copy as in the text, any other backslash is itself.
// Anything that is not the whole form, exactly, is text as it always was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

enum class CodeKind : int { DataMatrix, DataMatrixRect, Qr, MicroQr, Code128 };
inline constexpr int CODE_KIND_COUNT = 5;

inline constexpr int CODE_MODULE_DEFAULT = 4;

// "datamatrix", "datamatrix-rect", "qr", "microqr", "code128".
const char* CodeKindName(CodeKind kind);
std::optional<CodeKind> CodeKindFromName(std::string_view name);

struct CodeFormScan {
  size_t length = 0;  // bytes of the whole form, "\[" to "\]"
  CodeKind kind = CodeKind::DataMatrix;
  long module = CODE_MODULE_DEFAULT;  // as written (1 to 6 digits); checked where it is used
  size_t dataStart = 0;               // the data as written, escapes unexpanded
  size_t dataLength = 0;
};

// The form that starts at `i` (text[i] is a backslash), if the bytes there are one. Inside the
// data a two-byte character is stepped over whole, so its second byte never ends the form.
std::optional<CodeFormScan> ScanCodeForm(std::string_view text, size_t i);

// The form of a code whose data is `data`, page text with its escapes (a sequence counts); the
// data is written so that the form holds it whole: a "\]" in it, which would end the form, and a
// backslash left open at its end are doubled (each shows as itself, as it does in text), and
// half a character at its end becomes "?". The module size is written unless it is 4.
std::string MakeCodeForm(CodeKind kind, int module, std::string_view data);

}  // namespace kelvora
