// Spreadsheet dates: a serial date of either date system under a date, time or date-time format,
// and an ISO date-time as OpenDocument writes it. Every serial a sheet can show comes out as a
// valid calendar date and time of day; any other comes out as the number.
#include <cstdio>

#include "fuzz_support.h"
#include "number_format_fuzz.h"
#include "tables/table_number_format.h"

using namespace kelvora;

namespace {

bool IsDate(std::string_view s) {
  int y = 0, m = 0, d = 0, n = 0;
  const std::string t(s);
  if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &n) != 3 || n != 10) return false;
  // Serials below 1 in the 1900 system are day 0, the day before 1900-01-01.
  if (y == 1899) return m == 12 && d == 31;
  return y >= 1900 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

bool IsTime(std::string_view s, bool elapsed) {
  long long h = 0;
  int m = 0, sec = 0, n = 0;
  const std::string t(s);
  if (std::sscanf(t.c_str(), "%lld:%2d:%2d%n", &h, &m, &sec, &n) != 3 ||
      static_cast<size_t>(n) != t.size()) {
    return false;
  }
  return h >= 0 && (elapsed || h < 24) && m >= 0 && m < 60 && sec >= 0 && sec < 60;
}

}  // namespace

// Input: eight bytes of a serial date, a byte for the kind and the date system, then an ISO
// date-time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Bytes(data, size);
  const double serial = fuzz::TakeDouble(in);
  const unsigned b = fuzz::TakeByte(in);
  const CellValueKind kind = static_cast<CellValueKind>(1 + b % 3);
  const bool date1904 = (b & 4) != 0;
  (void)FormatIsoDateTime(in);

  const std::string shown = FormatSerialDate(serial, kind, date1904);
  // 9999-12-31 is the last day; a serial within half a second of the next rounds into it.
  const double end = (date1904 ? 2957004.0 : 2958466.0) - 0.5 / 86400;
  if (!std::isfinite(serial) || serial < 0 || serial >= end) {
    FUZZ_CHECK(shown == FormatGeneralNumber(serial));
    return 0;
  }
  switch (kind) {
    case CellValueKind::Date:
      FUZZ_CHECK(shown.size() == 10 && IsDate(shown));
      break;
    case CellValueKind::Time:
      FUZZ_CHECK(IsTime(shown, true));
      break;
    default:
      FUZZ_CHECK(shown.size() == 19 && IsDate(shown.substr(0, 10)) && shown[10] == ' ' &&
                 IsTime(shown.substr(11), false));
      break;
  }
  return 0;
}
