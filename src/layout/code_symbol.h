// The module matrix of a code, encoded by libzint. This file and its .cpp are the only place that
// knows libzint: its structure changes between minor versions, so a later libzint touches them
// alone.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "document/code_form.h"

namespace kelvora {

// A code's modules, row 0 on top; a linear code (Code 128) is one row of bars.
struct CodeSymbol {
  int columns = 0;
  int rows = 0;
  std::vector<uint8_t> dark;  // rows × columns, 1 for a dark module

  bool Dark(int column, int row) const {
    return dark[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                static_cast<size_t>(column)] != 0;
  }
};

enum class CodeFailure { None, Empty, TooLong, BadCharacters, Other };

struct EncodedCode {
  CodeFailure failure = CodeFailure::None;
  CodeSymbol symbol;
};

// Encodes `bytes` as they are (no character set conversion). DataMatrix takes the smallest
// square; the rectangular kind the rectangle of fewest rows that holds the data, then the
// shortest (the DMRE sizes included); QR and Micro QR the smallest version.
EncodedCode EncodeCodeSymbol(CodeKind kind, std::string_view bytes);

}  // namespace kelvora
