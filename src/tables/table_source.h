// A table file opened for import: its kind (CSV, XLSX, ODS) found from its bytes, its sheets,
// and the reading of one sheet. The import dialog keeps one while it is open; the command-line
// tool reads one sheet and goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/table.h"

namespace kelvora {

enum class TableFormat { Csv, Xlsx, Ods };

class TableSource {
 public:
  // Reads the file at `path`. False with the user's message in `error`.
  bool Load(const std::string& path, std::string& error, const TableLimits& limits = {});
  // The same from bytes in memory; `name` is the one sheet's name of a text table.
  bool LoadBytes(std::string bytes, const std::string& name, std::string& error,
                 const TableLimits& limits = {});

  TableFormat Format() const { return format_; }
  // UTF-8 names; a text table has one sheet, named after its file.
  const std::vector<std::string>& SheetNames() const { return sheets_; }
  // The sheet of this name, else of this number (from 1); -1 when there is none.
  int FindSheet(std::string_view nameOrNumber) const;
  // Reads sheet `index` into `out` (emptied first). False with the user's message in `error`;
  // `out` is then empty.
  bool ReadSheet(int index, Table& out, std::string& error) const;

 private:
  std::string bytes_;
  TableFormat format_ = TableFormat::Csv;
  std::vector<std::string> sheets_;
  TableLimits limits_;
};

// Reads a table from bytes as a fuzzer or a test gives them: the kind is found, the sheet is
// taken by name or number ("" for the first). False with the message in `error`.
bool ReadTableBytes(std::string bytes, std::string_view sheet, Table& out, std::string& error,
                    const TableLimits& limits = {});

}  // namespace kelvora
