// A text file imported as pages: its encoding recognised, turned into GBK, cut into lines.
#include "document/text_import.h"
#include "fuzz_support.h"
#include "platform/text_encoding.h"

using namespace kelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  const TextEncoding encoding = DetectTextEncoding(bytes);
  const std::string gbk = ConvertTextToGbk(bytes, encoding);
  FUZZ_CHECK(gbk == ImportTextToGbk(std::string(bytes)));
  FUZZ_CHECK(TextEncodingName(encoding) != nullptr);
  switch (encoding) {
    case TextEncoding::Ascii:
    case TextEncoding::Gbk:
      FUZZ_CHECK(gbk == bytes);  // kept as they are
      break;
    default:
      FUZZ_CHECK(IsValidGbk(gbk));  // whatever came in, what the program keeps is GBK
      break;
  }

  const std::vector<std::string> lines = SplitImportLines(gbk);
  size_t n = 0;
  ForEachImportLine(gbk, [&](std::string_view line) {
    FUZZ_CHECK(n < lines.size() && lines[n] == line);
    ++n;
  });
  FUZZ_CHECK(n == lines.size());
  for (const std::string& line : lines) {
    FUZZ_CHECK(!line.empty() && line.size() <= IMPORT_LINE_BYTES);
    for (char c : line) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
  }
  return 0;
}
