/*
 * Reads an OpenDocument spreadsheet by streaming its content.xml through a handler. Each outermost
 * table element adds its name to the list, and only the table whose index equals the wanted one
 * sends rows and cells to the TableBuilder. Row and column repeat counts are clamped to an int and
 * become row numbers and column positions. A cell's text is built from its paragraphs, spaces,
 * tabs and line breaks, while typed dates and times take a fixed ISO form. Spans are collected as
 * merge ranges and applied after parsing. Parsing stops once the wanted sheet closes or the
 * builder fails.
 */
#include "tables/table_ods.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "platform/messages.h"
#include "tables/table_number_format.h"
#include "tables/table_package.h"

namespace kelvora {
namespace {

constexpr std::string_view kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kDrawNs = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
constexpr char kMimeType[] = "application/vnd.oasis.opendocument.spreadsheet";
constexpr uint64_t kMaxCount = std::numeric_limits<int>::max();

// A repeat or span count: at least 1, at most what an int holds.
uint64_t Count(const char* v) {
  if (v == nullptr) return 1;
  uint64_t n = 0;
  const std::string_view s(v);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // A value too large for 64 bits, such as a twenty-digit count, gives the largest count rather
  // than 1.
  if (ec == std::errc::result_out_of_range) return kMaxCount;
  // A missing number, a minus sign or "0" gives 1; from_chars reads only the leading digits, so
  // "3x" gives 3.
  if (ec != std::errc() || n == 0) return 1;
  return std::min(n, kMaxCount);
}

// Walks content.xml: the names of the sheets, and the cells of sheet `wanted` (-1: names only).
class ContentHandler : public XmlHandler {
 public:
  // `names` and `limits` are held by reference and must outlive the handler; `builder` and
  // `merges` are null when only names are wanted (`wanted` is -1).
  ContentHandler(int wanted, std::vector<std::string>& names, TableBuilder* builder,
                 std::vector<CellRange>* merges, const TableLimits& limits)
      : wanted_(wanted), names_(names), builder_(builder), merges_(merges), limits_(limits) {}

  void StartElement(std::string_view ns, std::string_view name, const XmlAttributes& a) override {
    // skip_ is the depth inside an annotation or drawing subtree, so everything nested in it is
    // ignored until its own end tag.
    if (skip_ > 0) {
      ++skip_;
      return;
    }
    if (ns == kTableNs && name == "table") {
      // Only an outermost table (depth 0 to 1) is a sheet; a table nested in another neither adds
      // a name nor restarts the row count.
      if (tableDepth_++ == 0) {
        const char* n = a.Get("name");
        names_.emplace_back(n != nullptr ? n : "");
        // The sheet's index is its position in names_, so the third sheet is active when wanted_
        // is 2; with wanted_ -1 or no builder, nothing is ever active.
        active_ = builder_ != nullptr && static_cast<int>(names_.size()) - 1 == wanted_;
        nextRow_ = 1;
      }
      return;
    }
    // Elements of sheets that are not wanted, and of nested tables, are ignored.
    if (!active_ || tableDepth_ != 1) return;
    if (ns == kTableNs && name == "table-row") {
      rowRepeat_ = Count(a.Get("number-rows-repeated"));
      column_ = 0;
      inRow_ = true;
    } else if (ns == kTableNs && (name == "table-cell" || name == "covered-table-cell") && inRow_) {
      StartCell(name == "covered-table-cell", a);
    } else if (inCell_ && (ns == kDrawNs || (ns == kOfficeNs && name == "annotation"))) {
      skip_ = 1;  // comments and shapes in a cell are not its text
    } else if (inCell_ && ns == kTextNs) {
      if (name == "p" || name == "h") {
        // The first paragraph adds nothing and each later one starts a new line; paragraphs_ also
        // gates Text, so characters outside any paragraph are dropped.
        if (paragraphs_++ > 0) Append("\n");
      } else if (name == "s") {
        // A text:s element stands for `c` spaces, capped at 64 per element.
        Append(std::string(std::min<uint64_t>(Count(a.Get("c")), 64), ' '));
      } else if (name == "tab") {
        Append("\t");
      } else if (name == "line-break") {
        Append("\n");
      }
    }
  }

  void EndElement(std::string_view ns, std::string_view name) override {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    if (ns == kTableNs && name == "table") {
      if (--tableDepth_ == 0 && active_) {
        active_ = false;
        done_ = true;  // nothing after the wanted sheet is needed
      }
      return;
    }
    if (!active_ || tableDepth_ != 1 || ns != kTableNs) return;
    if ((name == "table-cell" || name == "covered-table-cell") && inCell_) {
      EndCell();
    } else if (name == "table-row" && inRow_) {
      inRow_ = false;
      // The row number is clamped to an int, and the row is then copied for its repeats:
      // number-rows-repeated="3" read at row 5 fills rows 5, 6 and 7, and the next row is 8.
      const int number = static_cast<int>(std::min(nextRow_, kMaxCount));
      builder_->EndRow(number);
      builder_->RepeatLastRow(number, rowRepeat_ - 1);
      nextRow_ += rowRepeat_;
    }
  }

  void Text(std::string_view t) override {
    if (inCell_ && skip_ == 0 && paragraphs_ > 0) Append(t);
  }

  // When only names are listed, done_ is never set, so every sheet is read; a failed builder stops
  // the parse in both cases.
  bool Stopped() const override {
    return (wanted_ >= 0 && done_) || (builder_ != nullptr && builder_->Failed());
  }

 private:
  void Append(std::string_view t) {
    // Text stops growing once it reaches twice maxCellBytes; a single append may still pass that
    // size by its own length.
    if (text_.size() < limits_.maxCellBytes * 2) text_.append(t);
  }

  void StartCell(bool covered, const XmlAttributes& a) {
    inCell_ = true;
    covered_ = covered;
    text_.clear();
    paragraphs_ = 0;
    columnRepeat_ = Count(a.Get("number-columns-repeated"));
    const char* type = a.Get("value-type");
    value_.clear();
    if (type != nullptr) {
      const std::string_view t(type);
      const char* v = nullptr;
      // Date and time values are fixed: they are shown in place of the cell's paragraph text.
      if (t == "date" && (v = a.Get("date-value")) != nullptr) {
        value_ = FormatIsoDateTime(v);
        fixed_ = true;
      } else if (t == "time" && (v = a.Get("time-value")) != nullptr) {
        value_ = FormatIsoDuration(v);
        fixed_ = true;
      } else {
        fixed_ = false;
        // Booleans, strings and numbers are used only when the cell has no paragraph at all.
        if (t == "boolean" && (v = a.Get("boolean-value")) != nullptr) {
          value_ = std::string_view(v) == "true" ? "TRUE" : "FALSE";
        } else if (t == "string" && (v = a.Get("string-value")) != nullptr) {
          value_ = v;
        } else if ((v = a.Get("value")) != nullptr) {
          double d = 0;
          const std::string_view s(v);
          const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
          // A number that parses is rewritten as General shows it, so "12.0" becomes "12"; one
          // that does not parse is kept as written.
          value_ = ec == std::errc() ? FormatGeneralNumber(d) : std::string(s);
        }
      }
    }
    const uint64_t columns = Count(a.Get("number-columns-spanned"));
    const uint64_t rows = Count(a.Get("number-rows-spanned"));
    // Covered cells lie inside another cell's span, so only the cell that starts a span adds a
    // merge.
    if (!covered && (columns > 1 || rows > 1) && merges_ != nullptr) {
      // The number of merges is capped at an eighth of maxCells; one more fails the whole read as
      // too big.
      if (merges_->size() >= limits_.maxCells / 8) {
        builder_->Fail(kelvora::Text(Msg::TableTooBig));
        return;
      }
      // A cell at row 2, column 1 with 2 columns and 3 rows spanned gives rows 2 to 4 and columns
      // 1 to 2, each end clamped to an int.
      const uint64_t row = std::min(nextRow_, kMaxCount);
      merges_->push_back({static_cast<int>(row),
                          static_cast<int>(std::min(row + rows - 1, kMaxCount)),
                          static_cast<int>(std::min(column_, kMaxCount)),
                          static_cast<int>(std::min(column_ + columns - 1, kMaxCount))});
    }
  }

  void EndCell() {
    inCell_ = false;
    // The shown text, except for dates and times, which are written the one way everywhere.
    const std::string& shown = (fixed_ || paragraphs_ == 0) ? value_ : text_;
    // A covered cell, or one that shows nothing, writes no cell but still moves the column on
    // below.
    if (!covered_ && !shown.empty()) {
      // A repeated cell with something in it is written out, up to the widest sheet there is;
      // repeated empty cells (whole rows of them, often) only move the column on.
      for (uint64_t i = 0; i < columnRepeat_; ++i) {
        // Reaching maxColumns while writing repeats fails the read instead of truncating the row.
        if (column_ + i >= static_cast<uint64_t>(limits_.maxColumns)) {
          builder_->Fail(kelvora::Text(Msg::TableTooBig));
          return;
        }
        // When the builder refuses a cell, writing stops and the column is not advanced.
        if (!builder_->SetUtf8Cell(static_cast<int>(column_ + i), shown)) return;
      }
    }
    // An empty cell with number-columns-repeated="1000" moves the column from 0 to 1000 without
    // writing anything.
    column_ += columnRepeat_;
  }

  const int wanted_;
  std::vector<std::string>& names_;
  TableBuilder* builder_;
  std::vector<CellRange>* merges_;
  const TableLimits& limits_;
  int tableDepth_ = 0;
  int skip_ = 0;
  bool active_ = false;
  bool done_ = false;
  bool inRow_ = false;
  bool inCell_ = false;
  bool covered_ = false;
  bool fixed_ = false;
  int paragraphs_ = 0;
  uint64_t nextRow_ = 1;
  uint64_t rowRepeat_ = 1;
  uint64_t column_ = 0;
  uint64_t columnRepeat_ = 1;
  std::string text_;
  std::string value_;
};

// Opens the container, requires content.xml and streams it through one handler, which fills
// `names` and, when a builder is given, the wanted sheet.
bool ReadContent(std::string_view bytes, int wanted, std::vector<std::string>& names,
                 TableBuilder* builder, std::vector<CellRange>* merges, const TableLimits& limits,
                 std::string& error) {
  ZipReader zip;
  if (!OpenTablePackage(zip, bytes, limits, error)) return false;
  if (!zip.Has("content.xml")) {
    error = DamagedTableMessage("no content.xml");
    return false;
  }
  ContentHandler handler(wanted, names, builder, merges, limits);
  return ParsePackagePart(zip, "content.xml", handler, limits, error);
}

}  // namespace

// Any failure to open the zip or read the mimetype part (at most 256 bytes) gives false; the
// part's content must equal the spreadsheet MIME type exactly.
bool IsOdsPackage(std::string_view bytes) {
  ZipReader zip;
  std::string error, mime;
  return zip.Open(bytes, error) && zip.Has("mimetype") &&
         zip.ReadAll("mimetype", 256, mime, error) && mime == kMimeType;
}

bool ListOdsSheets(std::string_view bytes, std::vector<std::string>& names, std::string& error,
                   const TableLimits& limits) {
  names.clear();
  // Index -1 with no builder and no merge list collects only the sheet names.
  return ReadContent(bytes, -1, names, nullptr, nullptr, limits, error);
}

bool ReadOdsTable(std::string_view bytes, int sheet, Table& out, std::string& error,
                  const TableLimits& limits) {
  std::vector<std::string> names;
  TableBuilder builder(out, limits);
  std::vector<CellRange> merges;
  if (!ReadContent(bytes, sheet, names, &builder, &merges, limits, error)) return false;
  // A handler stop does not make ReadContent fail, so a builder failure is only seen here.
  if (builder.Failed()) {
    error = builder.Error();
    return false;
  }
  // The sheet index can only be checked once all names are known; an index that is out of range
  // has simply collected no cells.
  if (sheet < 0 || static_cast<size_t>(sheet) >= names.size()) {
    error = DamagedTableMessage("no such sheet");
    return false;
  }
  // Merges are applied only after every cell has been set, since they read cells of rows already
  // written.
  if (!builder.ApplyMergedCells(merges)) {
    error = builder.Error();
    return false;
  }
  return true;
}

}  // namespace kelvora
