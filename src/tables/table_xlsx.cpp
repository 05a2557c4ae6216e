/*
 * Reads .xlsx workbooks out of a zip package. ReadWorkbook follows the root relationships to the
 * workbook part and collects each sheet's name and relation id. It resolves those ids, and finds
 * the shared strings and styles parts, through the workbook part's own relationships.
 * ReadXlsxTable parses shared strings, then styles, then the chosen sheet, in that order because
 * SheetHandler looks cells up in both. All three handlers share one TableBuilder, so text kept
 * from strings and format codes counts against the same limits as the cells, and a failure in any
 * of them stops the rest; merged ranges are applied once all cells are set.
 */
#include "tables/table_xlsx.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/messages.h"
#include "platform/text_util.h"
#include "tables/table_number_format.h"
#include "tables/table_package.h"

namespace kelvora {
namespace {

// Looked up through FindRelationTarget among the root relationships to locate the workbook part.
constexpr char kOfficeDocument[] = "/officeDocument";
// Style and number format ids: far more than any spreadsheet program makes (Excel keeps 64 000
// cell styles).
constexpr uint64_t kMaxStyle = 65535;
// The longest number format code taken; the programs that write them stop at 255 characters.
constexpr size_t kMaxFormatCode = 1024;

// A sheet's display name and the package part holding its cells; part is empty when the sheet's
// relation id matched no workbook relationship.
struct SheetEntry {
  std::string name;
  std::string part;
};

// What ReadWorkbook gathers: the workbook part, the sheets in the order the workbook lists them,
// and the shared strings and styles targets, either of which is empty when the workbook has no
// such relation.
struct Workbook {
  std::string part;  // "xl/workbook.xml"
  std::vector<SheetEntry> sheets;
  std::string sharedStrings;
  std::string styles;
  bool date1904 = false;
};

// Strips spaces at both ends and one leading '+', which std::from_chars does not accept, then
// requires every remaining byte to be consumed: " +1.5 " gives 1.5 and true, while "1.5x" stops
// before x and gives false.
bool ParseDouble(std::string_view s, double& value) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

bool IsTrue(const char* v) {
  // A missing attribute counts as false; only "1" and "true" are true.
  return v != nullptr && (std::string_view(v) == "1" || std::string_view(v) == "true");
}

// Appends (name, relation id) pairs in document order and writes date1904 straight into the
// caller's flag; attributes are found by local name, so any namespace prefix on the id is
// accepted.
class WorkbookHandler : public XmlHandler {
 public:
  explicit WorkbookHandler(std::vector<std::pair<std::string, std::string>>& sheets, bool& date1904)
      : sheets_(sheets), date1904_(date1904) {}
  void StartElement(std::string_view, std::string_view name, const XmlAttributes& a) override {
    if (name == "workbookPr") {
      date1904_ = IsTrue(a.Get("date1904"));
    } else if (name == "sheet") {
      const char* n = a.Get("name");
      const char* id = a.Get("id");
      // Missing attributes become empty strings so the sheet keeps its position, which is the
      // index ReadXlsxTable's sheet argument counts.
      sheets_.emplace_back(n != nullptr ? n : "", id != nullptr ? id : "");
    }
  }
  void EndElement(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}

 private:
  std::vector<std::pair<std::string, std::string>>& sheets_;
  bool& date1904_;
};

bool ReadWorkbook(const ZipReader& zip, const TableLimits& limits, Workbook& book,
                  std::string& error) {
  std::map<std::string, PackageRelation> root;
  // An empty source part asks for the package's top-level relationships; a package lacking the
  // officeDocument relation falls back to xl/workbook.xml.
  if (!ReadRelationships(zip, "", limits, root, error)) return false;
  book.part = FindRelationTarget(root, kOfficeDocument);
  if (book.part.empty()) book.part = "xl/workbook.xml";
  if (!zip.Has(book.part)) {
    error = DamagedTableMessage("no workbook");
    return false;
  }
  std::map<std::string, PackageRelation> rels;
  // The workbook part's own relationships resolve the sheet ids and locate the shared strings and
  // styles parts.
  if (!ReadRelationships(zip, book.part, limits, rels, error)) return false;
  std::vector<std::pair<std::string, std::string>> sheets;
  WorkbookHandler handler(sheets, book.date1904);
  if (!ParsePackagePart(zip, book.part, handler, limits, error)) return false;
  // Each sheet keeps its place even when its id is unknown; it then gets an empty part, reported
  // only if that sheet is asked for.
  for (auto& [name, id] : sheets) {
    auto r = rels.find(id);
    book.sheets.push_back({std::move(name), r != rels.end() ? r->second.target : std::string()});
  }
  book.sharedStrings = FindRelationTarget(rels, "/sharedStrings");
  book.styles = FindRelationTarget(rels, "/styles");
  return true;
}

// One <si> item converted to GBK once, with the replacement count TableUtf8ToGbk reported, which
// every cell using the string passes on to CountReplaced.
struct SharedString {
  std::string gbk;
  int replaced = 0;
};

// <sst><si><t>..</t></si> or <si><r><t>..</t></r>..</si>; phonetic runs (<rPh>) are not shown.
class SharedStringsHandler : public XmlHandler {
 public:
  SharedStringsHandler(std::vector<SharedString>& out, TableBuilder& builder,
                       const TableLimits& limits)
      : out_(out), builder_(builder), limits_(limits) {}
  // text_ is cleared only at <si>, so the <t> of every run in a rich-text item is joined into one
  // string.
  void StartElement(std::string_view, std::string_view name, const XmlAttributes&) override {
    if (name == "si") {
      text_.clear();
      inItem_ = true;
    } else if (name == "rPh") {
      // A counter rather than a flag: <t> stays excluded until every open <rPh> has closed.
      ++phonetic_;
    } else if (name == "t" && inItem_ && phonetic_ == 0) {
      inText_ = true;
    }
  }
  void EndElement(std::string_view, std::string_view name) override {
    if (name == "t") {
      inText_ = false;
    } else if (name == "rPh") {
      --phonetic_;
    } else if (name == "si") {
      inItem_ = false;
      SharedString s;
      // Cells refer to strings by their position in out_; an item ChargeText refuses is not
      // stored, and Stopped ends the parse once the builder has failed.
      s.gbk = TableUtf8ToGbk(text_, s.replaced);
      // Each string costs its text and its place in the list.
      if (builder_.ChargeText(s.gbk.size() + sizeof(SharedString))) out_.push_back(std::move(s));
    }
  }
  void Text(std::string_view t) override {
    // Appending stops once the item reaches twice maxCellBytes; the piece that crosses the cap is
    // still taken whole, later ones are dropped.
    if (inText_ && text_.size() < limits_.maxCellBytes * 2) text_.append(t);
  }
  bool Stopped() const override { return builder_.Failed(); }

 private:
  std::vector<SharedString>& out_;
  TableBuilder& builder_;
  const TableLimits& limits_;
  std::string text_;
  bool inItem_ = false;
  bool inText_ = false;
  int phonetic_ = 0;
};

// The number format of each cell style: <numFmts><numFmt numFmtId formatCode/></numFmts> and
// <cellXfs><xf numFmtId/></cellXfs>.
struct Styles {
  // Custom codes by number format id, from <numFmt>; Code prefers them over the built-in code of
  // the same id.
  std::map<int, std::string> codes;
  std::vector<int> styleFormat;  // by style index

  // A style index outside cellXfs, negative or past the list, falls back to format 0.
  int FormatId(int style) const {
    return style >= 0 && static_cast<size_t>(style) < styleFormat.size()
               ? styleFormat[static_cast<size_t>(style)]
               : 0;
  }
  std::string_view Code(int id) const {
    auto c = codes.find(id);
    return c != codes.end() ? std::string_view(c->second) : BuiltinNumberFormat(id);
  }
};

class StylesHandler : public XmlHandler {
 public:
  StylesHandler(Styles& styles, TableBuilder& builder) : styles_(styles), builder_(builder) {}
  void StartElement(std::string_view, std::string_view name, const XmlAttributes& a) override {
    if (name == "numFmt") {
      const char* id = a.Get("numFmtId");
      const char* code = a.Get("formatCode");
      uint64_t n = 0;
      // An entry missing either attribute or with an id beyond kMaxStyle is skipped, not treated
      // as an error.
      if (id == nullptr || code == nullptr || !ParseTableNumber(id, kMaxStyle, n)) return;
      // The codes are held as long as the sheet is read: they count as its text does. A code
      // is applied to every cell of its style, so one beyond any a spreadsheet writes is refused
      // rather than paid for cell by cell.
      const size_t bytes = std::strlen(code);
      if (bytes > kMaxFormatCode || styles_.codes.size() >= kMaxStyle) {
        builder_.Fail(kelvora::Text(Msg::TableTooBig));
        return;
      }
      // The charge stands for one map node: the code bytes, a std::string and four pointers; a
      // repeated id replaces the earlier code but is charged again.
      if (builder_.ChargeText(bytes + sizeof(std::string) + 4 * sizeof(void*))) {
        styles_.codes[static_cast<int>(n)] = code;
      }
    } else if (name == "cellXfs") {
      inCellXfs_ = true;
    } else if (name == "xf" && inCellXfs_ && styles_.styleFormat.size() < kMaxStyle) {
      const char* id = a.Get("numFmtId");
      uint64_t n = 0;
      // A missing or bad numFmtId still pushes 0, so every later <xf> keeps its index.
      styles_.styleFormat.push_back(
          id != nullptr && ParseTableNumber(id, kMaxStyle, n) ? static_cast<int>(n) : 0);
    }
  }
  void EndElement(std::string_view, std::string_view name) override {
    if (name == "cellXfs") inCellXfs_ = false;
  }
  void Text(std::string_view) override {}
  bool Stopped() const override { return builder_.Failed(); }

 private:
  Styles& styles_;
  TableBuilder& builder_;
  bool inCellXfs_ = false;
};

class SheetHandler : public XmlHandler {
 public:
  SheetHandler(TableBuilder& builder, const std::vector<SharedString>& strings,
               const Styles& styles, bool date1904, std::vector<CellRange>& merges,
               const TableLimits& limits)
      : builder_(builder),
        strings_(strings),
        styles_(styles),
        date1904_(date1904),
        merges_(merges),
        limits_(limits) {}

  void StartElement(std::string_view, std::string_view name, const XmlAttributes& a) override {
    if (name == "sheetData") {
      inData_ = true;
    } else if (!inData_) {
      // Outside sheetData only mergeCell matters; its ranges wait for ApplyMergedCells after the
      // parse.
      if (name == "mergeCell") AddMerge(a.Get("ref"));
    } else if (name == "row") {
      // Numbered by the file, else the one after the last; beyond any sheet the file is damaged.
      const char* r = a.Get("r");
      // Without r the row follows the previous one: after row 5 an unnumbered row is 6, and the
      // sheet's first row defaults to 1 because row_ starts at 0.
      uint64_t n = static_cast<uint64_t>(row_) + 1;
      if ((r != nullptr && !ParseTableNumber(r, TABLE_MAX_ROW, n)) || n == 0 ||
          n > static_cast<uint64_t>(TABLE_MAX_ROW)) {
        builder_.Fail(DamagedTableMessage("row number out of range"));
        return;
      }
      row_ = static_cast<int>(n);
      // Reset so a first cell without a reference lands in column 0.
      column_ = -1;
      inRow_ = true;
    } else if (name == "c" && inRow_) {
      const char* r = a.Get("r");
      int row = 0, column = -1;
      // Only the column of the reference is used; the row comes from the enclosing <row>. A cell
      // without a usable reference takes the column after the previous cell.
      column_ = (r != nullptr && ParseCellRef(r, row, column)) ? column : column_ + 1;
      const char* t = a.Get("t");
      // Absent t means a number, which PutCell's last branch handles.
      type_ = t != nullptr ? t : "n";
      const char* s = a.Get("s");
      uint64_t n = 0;
      style_ = s != nullptr && ParseTableNumber(s, kMaxStyle, n) ? static_cast<int>(n) : 0;
      // Both buffers are cleared per cell, so a cell without <v> never carries the previous cell's
      // text.
      value_.clear();
      inline_.clear();
      inCell_ = true;
    } else if (inCell_ && name == "v") {
      inValue_ = true;
    } else if (inCell_ && name == "rPh") {
      ++phonetic_;
    } else if (inCell_ && name == "t" && phonetic_ == 0) {
      inInline_ = true;
    }
  }

  void EndElement(std::string_view, std::string_view name) override {
    if (name == "sheetData") {
      inData_ = false;
    } else if (!inData_) {
      return;
    } else if (name == "v") {
      inValue_ = false;
    } else if (name == "t") {
      inInline_ = false;
    } else if (name == "rPh") {
      --phonetic_;
    } else if (name == "c" && inCell_) {
      inCell_ = false;
      PutCell();
    } else if (name == "row" && inRow_) {
      inRow_ = false;
      builder_.EndRow(row_);
    }
  }

  void Text(std::string_view t) override {
    // <v> text goes to value_ and <t> text to inline_; anything else is dropped, and both buffers
    // are capped like the shared strings.
    std::string* to = inValue_ ? &value_ : inInline_ ? &inline_ : nullptr;
    if (to != nullptr && to->size() < limits_.maxCellBytes * 2) to->append(t);
  }

  bool Stopped() const override { return builder_.Failed(); }

 private:
  void AddMerge(const char* ref) {
    CellRange range;
    if (ref == nullptr || !ParseCellRange(ref, range)) return;
    // Merges are capped at an eighth of maxCells: with maxCells 1000000, the 125001st range fails
    // the read. A malformed ref is skipped without error.
    if (merges_.size() >= limits_.maxCells / 8) {
      builder_.Fail(kelvora::Text(Msg::TableTooBig));
      return;
    }
    merges_.push_back(range);
  }

  void PutCell() {
    if (type_ == "s") {
      uint64_t index = 0;
      // An index that fails to parse or lies outside the list leaves the cell unset.
      if (ParseTableNumber(TrimView(value_), strings_.size(), index) && index < strings_.size()) {
        const SharedString& s = strings_[static_cast<size_t>(index)];
        builder_.SetGbkCell(column_, s.gbk);
        builder_.CountReplaced(s.replaced);
      }
    } else if (type_ == "inlineStr") {
      builder_.SetUtf8Cell(column_, inline_);
    } else if (type_ == "str" || type_ == "e") {
      builder_.SetUtf8Cell(column_, value_);
    } else if (type_ == "b") {
      // "1" shows as TRUE and any other non-empty value as FALSE; an empty <v> leaves the cell
      // unset.
      if (!value_.empty()) builder_.SetUtf8Cell(column_, value_ == "1" ? "TRUE" : "FALSE");
    } else if (type_ == "d") {
      builder_.SetUtf8Cell(column_, FormatIsoDateTime(value_));
    } else {
      double v = 0;
      if (!ParseDouble(value_, v)) {
        builder_.SetUtf8Cell(column_, value_);  // not a number after all: as written
        return;
      }
      // Style picks the format id and the id picks the code: style 3 with styleFormat[3] = 164
      // uses codes[164], while an unknown style gives id 0 and its built-in code.
      const int id = styles_.FormatId(style_);
      const std::string_view code = styles_.Code(id);
      // A date or time kind turns the serial number into text in the workbook's date system; plain
      // numbers use General formatting or their own code.
      const CellValueKind kind = NumberFormatKind(id, code);
      if (kind != CellValueKind::Number) {
        builder_.SetUtf8Cell(column_, FormatSerialDate(v, kind, date1904_));
      } else if (id == 0 || code == "General") {
        builder_.SetUtf8Cell(column_, FormatGeneralNumber(v));
      } else {
        builder_.SetUtf8Cell(column_, FormatNumberCode(v, code));
      }
    }
  }

  TableBuilder& builder_;
  const std::vector<SharedString>& strings_;
  const Styles& styles_;
  const bool date1904_;
  std::vector<CellRange>& merges_;
  const TableLimits& limits_;
  bool inData_ = false;
  bool inRow_ = false;
  bool inCell_ = false;
  bool inValue_ = false;
  bool inInline_ = false;
  int phonetic_ = 0;
  int row_ = 0;
  int column_ = -1;
  int style_ = 0;
  std::string type_;
  std::string value_;
  std::string inline_;
};

}  // namespace

bool ListXlsxSheets(std::string_view bytes, std::vector<std::string>& names, std::string& error,
                    const TableLimits& limits) {
  ZipReader zip;
  if (!OpenTablePackage(zip, bytes, limits, error)) return false;
  Workbook book;
  if (!ReadWorkbook(zip, limits, book, error)) return false;
  // names is cleared only once the workbook has been read, so on failure it keeps what it held.
  names.clear();
  for (const SheetEntry& s : book.sheets) names.push_back(s.name);
  return true;
}

bool ReadXlsxTable(std::string_view bytes, int sheet, Table& out, std::string& error,
                   const TableLimits& limits) {
  ZipReader zip;
  if (!OpenTablePackage(zip, bytes, limits, error)) return false;
  Workbook book;
  if (!ReadWorkbook(zip, limits, book, error)) return false;
  if (sheet < 0 || static_cast<size_t>(sheet) >= book.sheets.size()) {
    error = DamagedTableMessage("no such sheet");
    return false;
  }
  const std::string& part = book.sheets[static_cast<size_t>(sheet)].part;
  // An empty part means the sheet's relation id matched nothing.
  if (part.empty() || !zip.Has(part)) {
    error = DamagedTableMessage("the sheet's part is missing");
    return false;
  }
  // The builder collects the cells and also meters the shared strings and format codes, so all
  // three parts share its limits.
  TableBuilder builder(out, limits);
  std::vector<SharedString> strings;
  // Both parts are optional: without shared strings, s cells stay unset; without styles, every
  // number uses format 0.
  if (!book.sharedStrings.empty() && zip.Has(book.sharedStrings)) {
    SharedStringsHandler handler(strings, builder, limits);
    if (!ParsePackagePart(zip, book.sharedStrings, handler, limits, error)) return false;
  }
  Styles styles;
  if (!book.styles.empty() && zip.Has(book.styles)) {
    StylesHandler handler(styles, builder);
    if (!ParsePackagePart(zip, book.styles, handler, limits, error)) return false;
  }
  std::vector<CellRange> merges;
  SheetHandler handler(builder, strings, styles, book.date1904, merges, limits);
  // The sheet is not parsed if strings or styles already failed the builder; that failure, or one
  // during the sheet, is reported with the builder's message.
  if (!builder.Failed() && !ParsePackagePart(zip, part, handler, limits, error)) return false;
  if (builder.Failed()) {
    error = builder.Error();
    return false;
  }
  // Merges are applied last, once every cell has been set.
  if (!builder.ApplyMergedCells(merges)) {
    error = builder.Error();
    return false;
  }
  return true;
}

}  // namespace kelvora
