// A spreadsheet number under a scientific number format code: whatever the number of decimals
// and exponent digits, the text has a mantissa and an exponent and reads back as the value
// rounded to the digits shown.
#include "fuzz_support.h"
#include "number_format_fuzz.h"
#include "tables/table_number_format.h"

using namespace kelvora;

// Input: eight bytes of a double, a byte of decimals, a byte of exponent digits, then text put
// before the pattern (literals, colours, sections).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Bytes(data, size);
  const double value = fuzz::TakeDouble(in);
  const unsigned decimals = fuzz::TakeByte(in) * 3;
  const unsigned exponentDigits = fuzz::TakeByte(in) % 6 + 1;
  const std::string pattern = "0" + (decimals > 0 ? "." + std::string(decimals, '0') : "") + "E+" +
                              std::string(exponentDigits, '0');
  (void)FormatNumberCode(value, std::string(in) + pattern);

  const std::string shown = FormatNumberCode(value, pattern);
  if (!std::isfinite(value)) {
    FUZZ_CHECK(shown == "#NUM!");
    return 0;
  }
  const size_t e = shown.find('E');
  FUZZ_CHECK(e != std::string::npos && e > 0);
  FUZZ_CHECK(shown[e + 1] == '+' || shown[e + 1] == '-');
  FUZZ_CHECK(shown.size() - e - 2 >= std::min(exponentDigits, 4u));
  const double back = fuzz::ReadBack(shown);
  FUZZ_CHECK(!std::isnan(back));
  const double relative = decimals > 300 ? 0 : std::pow(10.0, -static_cast<double>(decimals));
  FUZZ_CHECK(std::fabs(back - value) <= std::fabs(value) * (relative * 5 + 1e-15) + 1e-300);
  return 0;
}
