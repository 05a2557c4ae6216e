// A sheet read from a table file (CSV, XLSX, ODS): its non-empty rows, each a list of GBK cell
// texts, with the limits every reader keeps to so that a hostile file cannot take the memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

struct TableRow {
  int number = 0;                  // the row's number in the sheet (from 1) or the record's in CSV
  std::vector<std::string> cells;  // GBK; trailing empty cells are left out
};

struct Table {
  std::vector<TableRow> rows;  // only rows that hold at least one non-blank cell
  int columns = 0;             // the widest row
  int replacedChars = 0;       // characters GBK cannot hold, each became "?"

  // The cell, or an empty text outside the row.
  const std::string& Cell(size_t row, int column) const;
};

// What one reader may take. Rows count only when they hold something, so the empty rows a
// spreadsheet keeps formatted down to its last line cost nothing.
struct TableLimits {
  size_t maxRows = 200000;
  int maxColumns = 16384;                // XFD, the widest sheet there is
  size_t maxCells = 8000000;             // cells kept, empty ones between others included
  size_t maxCellBytes = 65536;           // a longer cell is cut there
  size_t maxTextBytes = 256u << 20;      // all texts held at once (cells, shared strings)
  uint64_t maxPartBytes = 512ull << 20;  // unpacked bytes of one part of a zip container
  size_t maxTokenBytes = 4u << 20;       // one XML tag with its attributes, one comment
  size_t maxFileBytes = 256u << 20;      // the file itself
};

// The reasons a table cannot be read, as the user is told them (UTF-8).

// A block of merged cells: rows by their sheet number, columns from 0.
struct CellRange {
  int firstRow = 0;
  int lastRow = 0;
  int firstColumn = 0;
  int lastColumn = 0;
};

// Builds a Table row by row and keeps the limits; every reader feeds it.
class TableBuilder {
 public:
  TableBuilder(Table& table, const TableLimits& limits) : table_(table), limits_(limits) {}

  // Cells of the row being read, by column from 0; a cell left out is empty. UTF-8 or GBK as
  // the reader says; control characters become blanks (see CleanCellText).
  bool SetUtf8Cell(int column, std::string_view utf8);
  bool SetGbkCell(int column, std::string_view gbk);
  // Ends the row with sheet number `number`; a row without a non-blank cell is dropped.
  bool EndRow(int number);
  // The same row `count` times more (a repeated row), numbered from `number` + 1.
  bool RepeatLastRow(int number, uint64_t count);
  void DiscardRow() { row_.clear(); }

  // Empty when everything went in; else the message of the first limit reached.
  const std::string& Error() const { return error_; }
  bool Failed() const { return !error_.empty(); }
  // Counts text that the reader keeps beside the table (shared strings).
  bool ChargeText(size_t bytes);
  void Fail(std::string message);
  // Characters a reader replaced by "?" when it made the GBK text itself.
  void CountReplaced(int n) { table_.replacedChars += n; }
  // Every cell of each range reads the value of the range's top-left cell, in the rows the table
  // holds (a row that holds nothing but the merged value stays out). The copies count against
  // the limits as the cells read do; false when they would pass them.
  bool ApplyMergedCells(const std::vector<CellRange>& ranges);

 private:
  bool PlaceCell(int column, std::string text);

  Table& table_;
  const TableLimits& limits_;
  std::vector<std::string> row_;
  bool lastRowKept_ = false;
  size_t cells_ = 0;
  size_t textBytes_ = 0;
  std::string error_;
};

// The highest row number a sheet may have (the largest sheets of spreadsheet programs).
inline constexpr int TABLE_MAX_ROW = 1 << 24;

// A count or index written in a file: decimal digits only, 0..max; false for anything else.
bool ParseTableNumber(std::string_view text, uint64_t max, uint64_t& value);

// "B3" (row 3, column 1) and "A1:C2"; false for anything else.
bool ParseCellRef(std::string_view ref, int& row, int& column);
bool ParseCellRange(std::string_view ref, CellRange& range);

// The text of a cell as a page can hold it: CR LF, CR, LF and tab become one blank, other control
// bytes go; cut at `maxBytes` (on a character boundary of GBK).
std::string CleanCellText(std::string_view gbk, size_t maxBytes);

// UTF-8 to GBK; `replaced` counts characters that became "?".
std::string TableUtf8ToGbk(std::string_view utf8, int& replaced);

// "A".."Z", "AA".. for column 0, 1, ...
std::string ColumnLetters(int column);
// The column of letters such as "C" or "ab" (either case), or -1 when it is not one (or beyond
// `maxColumns`).
int ColumnFromLetters(std::string_view letters, int maxColumns = 16384);

}  // namespace kelvora
