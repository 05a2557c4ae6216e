#include "layout/code_symbol.h"

#include <zint.h>

#include <algorithm>
#include <array>
#include <memory>

namespace kelvora {
namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

// The rectangular DataMatrix sizes (libzint's option_2 25..48), fewest rows first, then the
// shortest: a tube has room along, little across.
constexpr std::array<int, 24> kRectangles = {25, 26, 31, 32, 33, 34, 35, 36, 27, 28, 37, 38,
                                             29, 30, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48};

CodeFailure FailureOf(int status) {
  switch (status) {
    case ZINT_ERROR_TOO_LONG:
      return CodeFailure::TooLong;
    case ZINT_ERROR_INVALID_DATA:
      return CodeFailure::BadCharacters;
    default:
      return CodeFailure::Other;
  }
}

// One attempt; `status` is libzint's answer (warnings below ZINT_ERROR count as success).
SymbolPtr Encode(int symbology, int option2, int option3, std::string_view bytes, int& status) {
  SymbolPtr s(ZBarcode_Create());
  if (!s) {
    status = ZINT_ERROR_MEMORY;
    return s;
  }
  s->symbology = symbology;
  s->input_mode = DATA_MODE;
  s->option_2 = option2;
  s->option_3 = option3;
  s->show_hrt = 0;
  status = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                           static_cast<int>(bytes.size()));
  return s;
}

// The matrix libzint built: bit (x & 7) of byte x >> 3 of each row.
CodeSymbol ReadMatrix(const zint_symbol& s) {
  CodeSymbol out;
  out.columns = s.width;
  out.rows = s.rows;
  out.dark.assign(static_cast<size_t>(s.rows) * static_cast<size_t>(s.width), 0);
  for (int y = 0; y < s.rows; ++y) {
    for (int x = 0; x < s.width; ++x) {
      out.dark[static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)] =
          (s.encoded_data[y][x >> 3] >> (x & 7)) & 1;
    }
  }
  return out;
}

}  // namespace

EncodedCode EncodeCodeSymbol(CodeKind kind, std::string_view bytes) {
  EncodedCode out;
  if (bytes.empty()) {
    out.failure = CodeFailure::Empty;
    return out;
  }
  // Far beyond what any symbol holds: libzint is never handed more.
  if (bytes.size() > 4096) {
    out.failure = CodeFailure::TooLong;
    return out;
  }
  int status = ZINT_ERROR;
  SymbolPtr s;
  switch (kind) {
    case CodeKind::DataMatrix:
      s = Encode(BARCODE_DATAMATRIX, 0, DM_SQUARE, bytes, status);
      break;
    case CodeKind::DataMatrixRect:
      for (int size : kRectangles) {
        s = Encode(BARCODE_DATAMATRIX, size, 0, bytes, status);
        if (status != ZINT_ERROR_TOO_LONG) break;
      }
      break;
    case CodeKind::Qr:
      s = Encode(BARCODE_QRCODE, 0, 0, bytes, status);
      break;
    case CodeKind::MicroQr:
      s = Encode(BARCODE_MICROQR, 0, 0, bytes, status);
      break;
    case CodeKind::Code128:
      s = Encode(BARCODE_CODE128, 0, 0, bytes, status);
      break;
  }
  if (!s || status >= ZINT_ERROR || s->width <= 0 || s->rows <= 0) {
    out.failure = s && status < ZINT_ERROR ? CodeFailure::Other : FailureOf(status);
    return out;
  }
  out.symbol = ReadMatrix(*s);
  return out;
}

}  // namespace kelvora
