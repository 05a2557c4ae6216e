// Pages from the rows of a table: each non-empty row becomes one page whose content the template
// makes, in the format of a new page or of the selected page, checked against the print head
// like typed content (kept, cut, counted). The import dialog works in these steps:
//   TableSource::Load / SheetNames / ReadSheet      the file, its sheets, one sheet's rows
//   TableColumnNames                                 a button per column ({A} or {header})
//   PreviewTablePages                                the first pages, marked when cut
//   ImportTablePages                                 the command itself
// ImportTableFile runs them all for a file, as the command-line tool does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/label_document.h"
#include "document/print_settings.h"
#include "layout/char_metrics.h"
#include "tables/table.h"

namespace kelvora {

// Pages the import dialog previews.
inline constexpr size_t TABLE_PREVIEW_PAGES = 20;

struct TableImportOptions {
  std::string templateText = "{A}";  // GBK
  bool header = false;               // the first row names the columns and gives no page
  std::string repeatColumn;          // GBK letter or header name; empty: the format's repeat
};

// A column as the dialog offers it: letters and, with a header row, the header's text (GBK).
struct TableColumnName {
  std::string letters;
  std::string header;
  // What a click inserts into the template: "{线号}" when the header names it uniquely, else
  // "{C}".
  std::string placeholder;
};
std::vector<TableColumnName> TableColumnNames(const Table& table, bool header);

// One page to be, kept as the store keeps pages (its content and a shared format), so that a
// table of 200 000 rows costs no more than the pages it gives.
struct TablePage {
  int sourceRow = 0;  // the row's number in the sheet
  bool fits = true;   // false: the content was cut (to what fits, or to what a page holds)
  PageRecord record;  // the page as it will go in
  std::string uncut;  // the content as the template made it, when it was cut

  // The content as the template made it.
  const std::string& Made() const { return fits ? record.content : uncut; }
};

struct TablePages {
  std::vector<TablePage> pages;
  int cut = 0;        // pages whose content was cut
  int badRepeat = 0;  // repeat cells that were not 1..100
};

// The format the pages take: columns 2 to 8 of the first selected page, else of a new page.
LabelPage TableImportBase(const PageStore& pages);

// Makes the pages of `table` (at most `limit` when it is not 0). False with the user's message
// in `error` when the template or the repeat column names no column.
bool MakeTablePages(const Table& table, const TableImportOptions& options, const LabelPage& base,
                    PrintMode printMode, CharMetricsSource& metrics, size_t limit, TablePages& out,
                    std::string& error);

// The first pages the import would make in this document, for the dialog's list.
bool PreviewTablePages(const LabelDocument& doc, const Table& table,
                       const TableImportOptions& options, CharMetricsSource& metrics,
                       TablePages& out, std::string& error, size_t count = TABLE_PREVIEW_PAGES);

// The summary the user is shown after `count` pages went in (UTF-8).
std::string TableImportSummary(int count, const TablePages& made, int replacedChars);

// The command: the pages go after the first selected page (which loses its selection) or at the
// end, selected; the document is marked modified and the summary shown. A template that names
// no column is told and nothing changes; so is a shortage of memory. Returns the page count (0
// also when no row gives a page).
int ImportTablePages(LabelDocument& doc, const Table& table, const TableImportOptions& options,
                     CharMetricsSource& metrics);

// Reads sheet `sheet` (name or number from 1; "" for the first) of the file at `path` and
// imports it. Messages go through the document's prompt. Returns the page count.
int ImportTableFile(LabelDocument& doc, const std::string& path, std::string_view sheet,
                    const TableImportOptions& options, CharMetricsSource& metrics);

}  // namespace kelvora
