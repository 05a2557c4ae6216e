// A duration as OpenDocument writes a time cell (PT10H30M00S): counted in seconds and shown as
// hours, minutes and seconds, or shown as written when it is no duration or too long to count.
#include <cstdio>

#include "fuzz_support.h"
#include "tables/table_number_format.h"

using namespace kelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in = fuzz::Bytes(data, size);
  const std::string shown = FormatIsoDuration(in);
  if (shown == in) return 0;
  unsigned long long h = 0;
  int m = 0, s = 0, n = 0;
  const char* t = shown.c_str() + (shown[0] == '-' ? 1 : 0);
  FUZZ_CHECK(std::sscanf(t, "%llu:%2d:%2d%n", &h, &m, &s, &n) == 3);
  FUZZ_CHECK(t + n == shown.c_str() + shown.size());
  FUZZ_CHECK(m >= 0 && m < 60 && s >= 0 && s < 60);
  FUZZ_CHECK(h <= (1ull << 62) / 3600);
  return 0;
}
