// Reading the numbers kept in a page's texts (rows, copies, length, margin, character set,
// repeat), each kind with its range and the value used when the text is out of it.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvora {

enum class AttributeNumber : int {
  Rows,     // first character as a digit, 1..2, else 1
  Copies,   // up to three digits, 0..100, else 1
  Length,   // up to three digits, 8..150, else 150
  Margin,   // first character as a digit, 2..5, else 2
  Charset,  // up to three digits, 0..256, else 0
  Repeat,   // up to three digits, 1..100, else 1
};

int ParseAttributeNumber(std::string_view text, AttributeNumber kind);

// (a × b) / c rounded to the nearest integer, halves away from zero; c == 0, or a result out of
// the integer's range, gives -1.
int ScaleRounded(int a, int b, int c);
// The same without the range: c == 0 gives -1.
int64_t ScaleRoundedWide(int a, int b, int c);

}  // namespace kelvora
