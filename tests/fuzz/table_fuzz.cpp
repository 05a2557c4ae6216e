// A table file from outside (CSV/TSV, XLSX, ODS) read with the import's limits. Mutated zip
// bytes rarely get past the container's checks, so the input may also name the XML parts of a
// workbook, which the harness packs into a well-formed container: the XML readers then see
// every mutation.
#include <zip.h>

#include "fuzz_support.h"
#include "tables/table_source.h"

using namespace kelvora;

namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

// The bytes of a zip holding `parts`, stored; empty when libzip refuses.
std::string PackZip(const Parts& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer == nullptr) return {};
  zip_source_keep(buffer);
  zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (z == nullptr) {
    zip_source_free(buffer);
    return {};
  }
  for (const auto& [name, content] : parts) {
    zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);
    const zip_int64_t index = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(s);
      continue;
    }
    zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  std::string out;
  if (zip_close(z) != 0) {
    zip_discard(z);
  } else if (zip_source_open(buffer) == 0) {
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t n = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    if (n > 0) {
      out.resize(static_cast<size_t>(n));
      if (zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(n)) != n) out.clear();
    }
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  return out;
}

const char kRels[] =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
const char kWorkbook[] =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const char kWorkbookRels[] =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)";

std::string Or(std::string_view given, std::string_view otherwise) {
  return std::string(given.empty() ? otherwise : given);
}

}  // namespace

// Input: a first byte that says what follows, then
//   0: the file's bytes, read as they are;
//   1: the parts of a workbook, separated by zero bytes: sheet1.xml, sharedStrings.xml,
//      styles.xml, workbook.xml (empty: a plain one-sheet workbook);
//   2: content.xml of an OpenDocument spreadsheet.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view rest = fuzz::Bytes(data + 1, size - 1);
  std::string file;
  switch (data[0] % 3) {
    case 0:
      file = std::string(rest);
      break;
    case 1: {
      const std::vector<std::string_view> f = fuzz::Fields(rest, 4);
      file = PackZip({{"_rels/.rels", kRels},
                      {"xl/workbook.xml", Or(f[3], kWorkbook)},
                      {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                      {"xl/worksheets/sheet1.xml", std::string(f[0])},
                      {"xl/sharedStrings.xml", std::string(f[1])},
                      {"xl/styles.xml", std::string(f[2])}});
      break;
    }
    default:
      file = PackZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                      {"content.xml", std::string(rest)}});
      break;
  }

  TableSource source;
  std::string error;
  if (!source.LoadBytes(file, "1", error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(!source.SheetNames().empty());
  for (int i = 0; i < static_cast<int>(source.SheetNames().size()) && i < 4; ++i) {
    Table table;
    if (!source.ReadSheet(i, table, error)) {
      FUZZ_CHECK(!error.empty() && table.rows.empty());
      continue;
    }
    TableLimits limits;
    FUZZ_CHECK(table.rows.size() <= limits.maxRows);
    for (const TableRow& row : table.rows) {
      FUZZ_CHECK(!row.cells.empty() && row.cells.size() <= static_cast<size_t>(table.columns));
      for (const std::string& cell : row.cells) FUZZ_CHECK(cell.size() <= limits.maxCellBytes);
    }
  }
  Table first;
  (void)ReadTableBytes(file, "", first, error);
  return 0;
}
