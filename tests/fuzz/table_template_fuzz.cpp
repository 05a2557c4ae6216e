// The row template of a table import, filled with cells from a file: a cell always shows as
// written (it never starts an escape or breaks the row), whatever the template around it.
#include "document/table_template.h"
#include "fuzz_support.h"

using namespace kelvora;

namespace {

std::vector<std::string> Cells(std::string_view joined) {
  std::vector<std::string> cells;
  while (cells.size() < 64) {
    const size_t tab = joined.find('\t');
    cells.emplace_back(joined.substr(0, tab));
    if (tab == std::string_view::npos) break;
    joined.remove_prefix(tab + 1);
  }
  return cells;
}

}  // namespace

// Input: the template, the header row and one data row (cells split at tabs), separated by zero
// bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> f = fuzz::Fields(fuzz::Bytes(data, size), 3);
  const std::vector<std::string> header = Cells(f[1]);
  const std::vector<std::string> row = Cells(f[2]);

  for (const std::string& cell : row) {
    FUZZ_CHECK(!PageTextHasRowBreak(EscapeCellText(cell)));
    (void)FindTableColumn(cell, header);
  }

  TableTemplate t;
  std::string error;
  if (!ParseTableTemplate(f[0], header, t, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  for (const TableTemplate::Part& p : t.parts) FUZZ_CHECK(p.column >= -1);
  // Rows come from the template alone.
  FUZZ_CHECK(PageTextHasRowBreak(FillTableTemplate(t, row)) == t.twoRows);
  FUZZ_CHECK(PageTextHasRowBreak(FillTableTemplate(t, {})) == t.twoRows);
  return 0;
}
