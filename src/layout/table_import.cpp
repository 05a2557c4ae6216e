/*
 * Turns the rows of a table into label pages. MakeTablePages fills the parsed template for each
 * row and gives the page a format shared with other pages, chosen by whether the content breaks
 * into a second row and by its repeat count. It then checks the content against the print head and
 * cuts what does not fit. PreviewTablePages runs it for a limited number of pages, using the
 * document's format. ImportTablePages runs it for every row, then inserts all the pages in one
 * history step, and ImportTableFile reads a sheet from a file first; both report a memory shortage
 * through the document's prompt.
 */
#include "layout/table_import.h"

#include <cstdio>
#include <map>
#include <new>
#include <utility>

#include "document/content_limit.h"
#include "document/history_step.h"
#include "document/table_template.h"
#include "layout/fit_check.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "platform/text_util.h"
#include "platform/utf8.h"
#include "tables/table_source.h"

namespace kelvora {
namespace {

// snprintf into a 256-byte buffer, so a longer message is truncated; `b` defaults to 0 for
// patterns that take only one number.
std::string Format(const char* pattern, int a, int b = 0) {
  char buf[256];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

// A repeat count as a page holds it: "1" to "100"; anything else is not one.
bool RepeatText(std::string_view cell, std::string& out) {
  // The cell is trimmed first, so " 12 " counts. More than three characters are refused before
  // parsing, so `n` cannot overflow, and "999" still fails the range check; the output is
  // normalised, so "007" gives "7".
  const std::string_view s = TrimView(cell);
  if (s.empty() || s.size() > 3) return false;
  int n = 0;
  for (char c : s) {
    if (!IsAsciiDigit(c)) return false;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 100) return false;
  out = std::to_string(n);
  return true;
}

// Returns the first row's cells only when a header is wanted and the table has a row; otherwise it
// returns a static empty vector, so the reference stays valid for the caller.
const std::vector<std::string>& HeaderCells(const Table& table, bool header) {
  static const std::vector<std::string> none;
  return header && !table.rows.empty() ? table.rows.front().cells : none;
}

}  // namespace

std::vector<TableColumnName> TableColumnNames(const Table& table, bool header) {
  const std::vector<std::string>& cells = HeaderCells(table, header);
  std::vector<TableColumnName> out;
  for (int c = 0; c < table.columns; ++c) {
    TableColumnName n;
    n.letters = ColumnLetters(c);
    n.header = c < static_cast<int>(cells.size()) ? Trim(cells[static_cast<size_t>(c)]) : "";
    // The header becomes the placeholder only when it is non-empty, has no braces and resolves
    // back to this same column; otherwise the column's letters are used, e.g. "{B}".
    const bool usable = !n.header.empty() && n.header.find_first_of("{}") == std::string::npos &&
                        FindTableColumn(n.header, cells) == c;
    n.placeholder = "{" + (usable ? n.header : n.letters) + "}";
    out.push_back(std::move(n));
  }
  return out;
}

LabelPage TableImportBase(const PageStore& pages) {
  LabelPage base = LabelPage::NewPage();
  const int s = pages.FirstSelected();
  if (s >= 0) {
    // Only columns Font through Repeat come from the selection; Number and Content are cleared in
    // either case, so only the format carries over.
    for (int c = PageColumn::Font; c <= PageColumn::Repeat; ++c) base[c] = pages.GetText(s, c);
  }
  base[PageColumn::Number].clear();
  base[PageColumn::Content].clear();
  return base;
}

bool MakeTablePages(const Table& table, const TableImportOptions& options, const LabelPage& base,
                    PrintMode printMode, CharMetricsSource& metrics, size_t limit, TablePages& out,
                    std::string& error) {
  // Reset first, so a false return leaves an empty result.
  out = TablePages();
  const std::vector<std::string>& header = HeaderCells(table, options.header);
  TableTemplate tmpl;
  if (!ParseTableTemplate(options.templateText, header, tmpl, error)) return false;
  int repeatColumn = -1;
  if (!TrimView(options.repeatColumn).empty()) {
    repeatColumn = FindTableColumn(options.repeatColumn, header);
    if (repeatColumn < 0) {
      error = Format(Msg::TableRepeatColumn, ShortenUtf8(GbkToUtf8(options.repeatColumn)).c_str());
      return false;
    }
  }
  // With a header, row 0 names the columns and gives no page.
  const size_t first = options.header ? 1 : 0;
  if (table.rows.size() > first) {
    // The size check above keeps this subtraction from wrapping. The reservation is the smaller of
    // the limit and the number of data rows.
    out.pages.reserve(limit != 0 ? std::min(limit, table.rows.size() - first)
                                 : table.rows.size() - first);
  }
  // The pages share their formats: one per row count and repeat count met.
  std::map<std::pair<bool, std::string>, PageFormat> formats;
  const PageFormat baseFormat = PageFormat::Of(base);
  // The limit counts pages made, not rows read, so skipped empty rows do not use it up.
  for (size_t r = first; r < table.rows.size() && (limit == 0 || out.pages.size() < limit); ++r) {
    const TableRow& row = table.rows[r];
    TablePage p;
    p.sourceRow = row.number;
    std::string made = FillTableTemplate(tmpl, row.cells);
    if (made.empty()) continue;  // the row has nothing in the template's columns
    // The key is (content has a row break, repeat text): a break gives Rows "2", otherwise "1".
    std::pair<bool, std::string> key(PageTextHasRowBreak(made), base[PageColumn::Repeat]);
    if (repeatColumn >= 0) {
      const std::string& cell = table.Cell(r, repeatColumn);
      std::string repeat;
      // A valid cell overrides the base repeat. A blank cell keeps it silently; any other cell
      // keeps it and is counted in badRepeat.
      if (RepeatText(cell, repeat)) {
        key.second = std::move(repeat);
      } else if (!TrimView(cell).empty()) {
        ++out.badRepeat;
      }
    }
    auto f = formats.find(key);
    // Each distinct key builds its format once; later pages with the same key copy the stored one.
    if (f == formats.end()) {
      const PageFormat format = baseFormat.With(PageColumn::Rows, key.first ? "2" : "1")
                                    .With(PageColumn::Repeat, key.second);
      f = formats.emplace(std::move(key), format).first;
    }
    p.record.format = f->second;
    std::string cut;
    p.fits = CheckPageFits(PageRef(0, made, p.record.format), PageColumn::Content, made, printMode,
                           metrics, &cut);
    if (p.fits && made.size() > CONTENT_MAX_BYTES) {
      // What fits can still be longer than a page holds (control bytes take no room).
      p.fits = false;
      cut = made;
    }
    if (p.fits) {
      p.record.content = std::move(made);
    } else {
      // The cut content is trimmed again to the content limit; `uncut` keeps the template's output
      // for Made().
      CutContentToLimit(cut);
      p.record.content = std::move(cut);
      p.uncut = std::move(made);
      ++out.cut;
    }
    out.pages.push_back(std::move(p));
  }
  return true;
}

bool PreviewTablePages(const LabelDocument& doc, const Table& table,
                       const TableImportOptions& options, CharMetricsSource& metrics,
                       TablePages& out, std::string& error, size_t count) {
  // With `count` 0 there is no limit, which is how ImportTablePages gets every page.
  return MakeTablePages(table, options, TableImportBase(doc.Pages()), doc.Settings().printMode,
                        metrics, count, out, error);
}

std::string TableImportSummary(int count, const TablePages& made, int replacedChars) {
  // The cut message takes both the page count and the cut count. The replaced-character and
  // bad-repeat lines are added only when they are nonzero.
  std::string text = made.cut > 0 ? Format(Text(Msg::TableImportCut), count, made.cut)
                                  : Format(Text(Msg::ImportDone), count);
  if (replacedChars > 0) text += "\n" + Format(Text(Msg::TableReplaced), replacedChars);
  if (made.badRepeat > 0) text += "\n" + Format(Text(Msg::TableBadRepeat), made.badRepeat);
  return text;
}

int ImportTablePages(LabelDocument& doc, const Table& table, const TableImportOptions& options,
                     CharMetricsSource& metrics) {
  PageStore& store = doc.Pages();
  const int s = store.FirstSelected();
  try {
    HistoryStep step(doc, HistoryStepKind::ImportTable);
    // Insertion point: right after the first selected page, else the end of the store.
    int at = s >= 0 ? s + 1 : store.Count();
    std::vector<PageRecord> added;
    std::string summary;
    // Everything is made before the document is touched, so a shortage leaves it as it was.
    TablePages made;
    std::string error;
    if (!PreviewTablePages(doc, table, options, metrics, made, error, 0)) {
      doc.GetPrompt().Warn(error);
      return 0;
    }
    // No row gave a page: 0 is returned with no message.
    if (made.pages.empty()) return 0;
    added.reserve(made.pages.size());
    // The records are moved out and the preview buffer freed before the summary and insertion
    // allocate.
    for (TablePage& p : made.pages) added.push_back(std::move(p.record));
    made.pages.clear();
    made.pages.shrink_to_fit();
    summary = TableImportSummary(static_cast<int>(added.size()), made, table.replacedChars);
    // The insertion is the one step left that takes memory; it goes before any flag or number
    // of the document changes.
    const int count = static_cast<int>(added.size());
    store.InsertRecords(at, std::move(added), true);
    // The old selection is dropped only after the insertion has succeeded.
    if (s >= 0) store.SetState(s, false, false);
    store.Renumber(at + count);
    store.Repaint();
    doc.SetModified(true);
    doc.GetPrompt().Inform(summary);
    return count;
  } catch (const std::bad_alloc&) {
    doc.GetPrompt().Warn(Text(Msg::NoMemory));
    return 0;
  }
}

int ImportTableFile(LabelDocument& doc, const std::string& path, std::string_view sheet,
                    const TableImportOptions& options, CharMetricsSource& metrics) {
  std::string error;
  try {
    TableSource source;
    Table table;
    if (source.Load(path, error)) {
      // An empty sheet name means the first sheet; a name FindSheet cannot match gets the no-sheet
      // message.
      const int index = sheet.empty() ? 0 : source.FindSheet(sheet);
      if (index < 0) {
        error = Format(Msg::TableNoSheet, ShortenUtf8(sheet).c_str());
      } else if (source.ReadSheet(index, table, error)) {
        return ImportTablePages(doc, table, options, metrics);
      }
    }
  } catch (const std::bad_alloc&) {
    error = Text(Msg::NoMemory);
  }
  // Reached from every failure: a load or read error (set by the source), a missing sheet or a
  // memory shortage.
  doc.GetPrompt().Warn(error);
  return 0;
}

}  // namespace kelvora
