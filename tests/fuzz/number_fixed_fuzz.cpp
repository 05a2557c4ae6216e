// A spreadsheet number under a fixed-point number format code (decimals, zeros, grouping) and
// under any code at all: the digits shown read back as the value rounded to the decimals asked
// for, however many; no code makes the formatting fail or read outside its text.
#include "fuzz_support.h"
#include "number_format_fuzz.h"
#include "tables/table_number_format.h"

using namespace kelvora;

// Input: eight bytes of a double, a byte of decimals, a byte of integer zeros and grouping,
// then any number format code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Bytes(data, size);
  const double value = fuzz::TakeDouble(in);
  const unsigned decimals = fuzz::TakeByte(in) * 3;  // up to 765: past what a double has
  const unsigned shape = fuzz::TakeByte(in);
  (void)FormatNumberCode(value, in);
  (void)NumberFormatKind(0, in);

  std::string code = (shape & 1) ? "#,##0" : std::string(shape >> 1, '0');
  if (code.empty()) code = "0";
  if (decimals > 0) code += "." + std::string(decimals, '0');
  const std::string shown = FormatNumberCode(value, code);
  if (!std::isfinite(value)) {
    FUZZ_CHECK(shown == "#NUM!");
    return 0;
  }
  const double back = fuzz::ReadBack(shown);
  FUZZ_CHECK(!std::isnan(back));
  // Rounded to the decimals shown, within what the double itself can tell apart.
  const double step = decimals > 300 ? 0 : std::pow(10.0, -static_cast<double>(decimals));
  FUZZ_CHECK(std::fabs(back - value) <= step / 2 + std::fabs(value) * 1e-15 + 1e-300);
  if (decimals > 0 && !(shape & 1)) {
    const size_t point = shown.find('.');
    FUZZ_CHECK(point != std::string::npos && shown.size() - point - 1 == decimals);
  }
  return 0;
}
