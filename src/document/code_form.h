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
#include <vector>

namespace kelvora {

enum class CodeKind : int { DataMatrix, DataMatrixRect, Qr, MicroQr, Code128 };
inline constexpr int CODE_KIND_COUNT = 5;

inline constexpr int CODE_MODULE_DEFAULT = 4;

// "datamatrix", "datamatrix-rect", "qr", "microqr", "code128".
const char* CodeKindName(CodeKind kind);
std::optional<CodeKind> CodeKindFromName(std::string_view name);

// The data of a form holds at most this many bytes as written: no code that fits the band holds
// as much, and a scan for the form's end never runs further.
inline constexpr size_t CODE_FORM_DATA_MAX = 512;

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

// Follows a text byte by byte as its escapes read (a two-byte character and "\\" stepped over
// whole), so that whoever cuts the text into pieces can keep each code form whole. Lines end at
// CR and LF: no form runs over them.
class CodeFormTracker {
 public:
  explicit CodeFormTracker(std::string_view text) : t_(text) {}

  // Where the form ends (exclusive) that a cut before byte `i` would split, 0 when none would.
  size_t FormAcross(size_t i) const;
  // The walk has taken byte `i` (bytes are taken in order; a line end starts afresh).
  void Take(size_t i);

 private:
  struct Open {
    size_t start;      // the form's backslash
    size_t dataStart;  // after its colon
  };
  std::string_view t_;
  bool second_ = false;     // the next byte is the second of a character or of "\\"
  bool backslash_ = false;  // the byte taken last is a backslash that starts an escape
  // Forms begun (their head read) since the last "\]" and not further back than one form can
  // reach, oldest first.
  std::vector<Open> open_;
};

// The form of a code whose data is `data`, page text with its escapes (a sequence counts); the
// data is written so that the form holds it whole: a "\]" in it, which would end the form, and a
// backslash left open at its end are doubled (each shows as itself, as it does in text), and
// half a character at its end becomes "?". The module size is written unless it is 4.
std::string MakeCodeForm(CodeKind kind, int module, std::string_view data);

}  // namespace kelvora
