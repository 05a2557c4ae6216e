/*
 * Builds a Table from cells that readers feed in one row at a time. A TableBuilder gathers cells
 * in row_, and EndRow moves each non-blank row into the table. The counters cells_ and textBytes_
 * are checked against TableLimits as this happens. Once Fail records a message it stays, and every
 * later call returns false. The free functions clean and convert cell text and parse column
 * letters, numbers and cell references.
 */
#include "tables/table.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/gbk.h"
#include "platform/messages.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

bool IsBlank(std::string_view s) { return TrimView(s).empty(); }

size_t CountQuestionMarks(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += c == '?';
  return n;
}

bool HasHighByte(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace

const std::string& Table::Cell(size_t row, int column) const {
  static const std::string empty;
  // A shared static empty string lets callers hold the result as a reference even when there is no
  // cell.
  if (row >= rows.size() || column < 0) return empty;
  const std::vector<std::string>& cells = rows[row].cells;
  return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : empty;
}

std::string CleanCellText(std::string_view gbk, size_t maxBytes) {
  std::string out;
  out.reserve(std::min(gbk.size(), maxBytes));
  for (size_t i = 0; i < gbk.size() && out.size() < maxBytes; ++i) {
    const auto b = static_cast<unsigned char>(gbk[i]);
    // A lead byte with a following byte is copied as a pair. A lead byte in the last position
    // falls through and is kept as a single byte.
    if (b >= 0x81 && b <= 0xFE && i + 1 < gbk.size()) {
      if (out.size() + 2 > maxBytes) break;  // never half a character
      out.push_back(gbk[i]);
      out.push_back(gbk[++i]);
    } else if (b == '\r') {
      out.push_back(' ');
      if (i + 1 < gbk.size() && gbk[i + 1] == '\n') ++i;
    } else if (b == '\n' || b == '\t') {
      out.push_back(' ');
    } else if (b >= 0x20) {
      out.push_back(static_cast<char>(b));
    }
  }
  return out;
}

std::string TableUtf8ToGbk(std::string_view utf8, int& replaced) {
  // Text without high bytes is ASCII, so it is returned unchanged and no conversion runs.
  if (!HasHighByte(utf8)) return std::string(utf8);
  std::string gbk = Utf8ToGbk(utf8);
  // Every character GBK lacks (or every broken sequence) became one "?".
  replaced += static_cast<int>(CountQuestionMarks(gbk) - CountQuestionMarks(utf8));
  return gbk;
}

std::string ColumnLetters(int column) {
  std::string s;
  // Bijective base 26. For column 27, n = 28 gives 'B', then n = 1 gives 'A', so the result is
  // "AB". Column 0 gives "A".
  for (int n = column + 1; n > 0; n = (n - 1) / 26) {
    s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return s;
}

int ColumnFromLetters(std::string_view letters, int maxColumns) {
  // Three letters are enough for the default limit: "XFD" = 24·676 + 6·26 + 4 = 16384, which is
  // column 16383.
  if (letters.empty() || letters.size() > 3) return -1;
  int n = 0;
  for (char c : letters) {
    if (!IsAsciiLetter(c)) return -1;
    n = n * 26 + (AsciiUpper(c) - 'A' + 1);
  }
  return n <= maxColumns ? n - 1 : -1;
}

bool ParseTableNumber(std::string_view text, uint64_t max, uint64_t& value) {
  if (text.empty()) return false;
  uint64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The end check rejects trailing characters, so "12a" fails.
  if (ec != std::errc() || end != text.data() + text.size() || n > max) return false;
  value = n;
  return true;
}

bool ParseCellRef(std::string_view ref, int& row, int& column) {
  size_t letters = 0;
  while (letters < ref.size() && IsAsciiLetter(ref[letters])) ++letters;
  column = ColumnFromLetters(ref.substr(0, letters));
  uint64_t n = 0;
  if (column < 0 || !ParseTableNumber(ref.substr(letters), TABLE_MAX_ROW, n) || n == 0) {
    return false;
  }
  row = static_cast<int>(n);
  return true;
}

bool ParseCellRange(std::string_view ref, CellRange& range) {
  const size_t colon = ref.find(':');
  if (colon == std::string_view::npos) return false;
  if (!ParseCellRef(ref.substr(0, colon), range.firstRow, range.firstColumn) ||
      !ParseCellRef(ref.substr(colon + 1), range.lastRow, range.lastColumn)) {
    return false;
  }
  // The corners are put in order, so "C2:A1" gives rows 1..2 and columns 0..2.
  if (range.lastRow < range.firstRow) std::swap(range.lastRow, range.firstRow);
  if (range.lastColumn < range.firstColumn) std::swap(range.lastColumn, range.firstColumn);
  return true;
}

bool TableBuilder::ApplyMergedCells(const std::vector<CellRange>& ranges) {
  if (Failed()) return false;
  auto byNumber = [](const TableRow& r, int n) { return r.number < n; };
  std::vector<TableRow>& rows = table_.rows;
  // Every cell written counts, so overlapping or sheet-wide ranges cannot make endless work.
  size_t work = 0;
  for (const CellRange& m : ranges) {
    // lower_bound needs table_.rows to be in ascending row number. Ranges that start in a row the
    // table lacks are skipped.
    auto top = std::lower_bound(rows.begin(), rows.end(), m.firstRow, byNumber);
    if (top == rows.end() || top->number != m.firstRow) continue;
    // The value is a copy because resizing top's own cells below would leave a reference to it
    // dangling.
    const std::string value = table_.Cell(static_cast<size_t>(top - rows.begin()), m.firstColumn);
    if (value.empty()) continue;
    const int last = std::min(m.lastColumn, limits_.maxColumns - 1);
    for (auto r = top; r != rows.end() && r->number <= m.lastRow; ++r) {
      for (int c = m.firstColumn; c <= last; ++c) {
        const auto at = static_cast<size_t>(c);
        // Every visited cell counts, including the skipped origin, so the loop's work is bounded
        // by maxCells.
        if (++work > limits_.maxCells) {
          Fail(Text(Msg::TableTooBig));
          return false;
        }
        if (r == top && c == m.firstColumn) continue;  // the value's own cell
        if (r->cells.size() <= at) {
          // Cells added to lengthen a row are charged just as PlaceCell charges them.
          cells_ += at + 1 - r->cells.size();
          if (cells_ > limits_.maxCells) {
            Fail(Text(Msg::TableTooBig));
            return false;
          }
          r->cells.resize(at + 1);
        }
        if (!ChargeText(value.size())) return false;
        r->cells[at] = value;
      }
      table_.columns = std::max(table_.columns, static_cast<int>(r->cells.size()));
    }
  }
  return true;
}

void TableBuilder::Fail(std::string message) {
  // Only the first message is kept. The partial row is dropped so it cannot be ended later.
  if (error_.empty()) error_ = std::move(message);
  row_.clear();
}

bool TableBuilder::ChargeText(size_t bytes) {
  textBytes_ += bytes;
  // Bytes are added even after a failure; the result only reports whether the builder has failed.
  if (textBytes_ > limits_.maxTextBytes) Fail(Text(Msg::TableTooBig));
  return !Failed();
}

bool TableBuilder::PlaceCell(int column, std::string text) {
  if (Failed()) return false;
  // Blank text beyond the row's current end is skipped without growing the row.
  if (IsBlank(text) && static_cast<size_t>(column) >= row_.size()) return true;
  if (column < 0 || column >= limits_.maxColumns) {
    Fail(Text(Msg::TableTooBig));
    return false;
  }
  const size_t need = static_cast<size_t>(column) + 1;
  if (need > row_.size()) {
    // Gap cells count too: setting column 5 on an empty row adds 6 cells.
    cells_ += need - row_.size();
    if (cells_ > limits_.maxCells) {
      Fail(Text(Msg::TableTooBig));
      return false;
    }
    row_.resize(need);
  }
  if (!ChargeText(text.size())) return false;
  row_[static_cast<size_t>(column)] = std::move(text);
  return true;
}

bool TableBuilder::SetUtf8Cell(int column, std::string_view utf8) {
  if (IsBlank(utf8)) return !Failed();
  // The input is cut to twice maxCellBytes first, which bounds the conversion work. CleanCellText
  // makes the final cut at maxCellBytes.
  return PlaceCell(column, CleanCellText(TableUtf8ToGbk(utf8.substr(0, limits_.maxCellBytes * 2),
                                                        table_.replacedChars),
                                         limits_.maxCellBytes));
}

bool TableBuilder::SetGbkCell(int column, std::string_view gbk) {
  if (IsBlank(gbk)) return !Failed();
  return PlaceCell(column, CleanCellText(gbk, limits_.maxCellBytes));
}

bool TableBuilder::EndRow(int number) {
  // The flag is cleared first, so a blank or failed row is never repeated by RepeatLastRow.
  lastRowKept_ = false;
  if (Failed()) return false;
  bool blank = true;
  for (const std::string& c : row_) {
    if (!IsBlank(c)) {
      blank = false;
      break;
    }
  }
  if (blank) {
    // A dropped row gives its cells back to the cells_ budget.
    cells_ -= row_.size();
    row_.clear();
    return true;
  }
  if (table_.rows.size() >= limits_.maxRows) {
    char message[256];
    std::snprintf(message, sizeof message, Text(Msg::TableTooManyRows), limits_.maxRows);
    Fail(message);
    return false;
  }
  table_.columns = std::max(table_.columns, static_cast<int>(row_.size()));
  table_.rows.push_back(TableRow{number, std::move(row_)});
  row_.clear();
  lastRowKept_ = true;
  return true;
}

bool TableBuilder::RepeatLastRow(int number, uint64_t count) {
  if (Failed()) return false;
  if (!lastRowKept_ || count == 0) return true;
  // This is a copy because EndRow's push_back may reallocate rows.
  const TableRow last = table_.rows.back();
  for (uint64_t i = 1; i <= count; ++i) {
    row_ = last.cells;
    cells_ += row_.size();
    if (cells_ > limits_.maxCells) {
      Fail(Text(Msg::TableTooBig));
      return false;
    }
    size_t bytes = 0;
    for (const std::string& c : row_) bytes += c.size();
    if (!ChargeText(bytes)) return false;
    const uint64_t n = static_cast<uint64_t>(number) + i;
    // Each copy goes through EndRow, so maxRows also caps repeats. Numbers run on from `number`:
    // for example, 10 with count 3 gives rows 11, 12 and 13. They are clamped at INT32_MAX.
    if (!EndRow(n > INT32_MAX ? INT32_MAX : static_cast<int>(n))) return false;
  }
  return true;
}

}  // namespace kelvora
