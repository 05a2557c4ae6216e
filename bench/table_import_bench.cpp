// Importing a wire list of 100 000 rows into an empty document, from a CSV file and from an XLSX
// workbook (shared strings, numbers, as spreadsheet programs write them): reading the file,
// unpacking and parsing it, the template, the fit check of every page, inserting the pages.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "document/label_document.h"
#include "layout/table_import.h"
#include "platform/gbk.h"
#include "tables/table_source.h"

namespace kelvora {
namespace {

// Each row should become one page. BM_ImportTable checks the page count against this.
constexpr int kRows = 100000;

// Answers every message with its default button and declines every file choice, so an import never
// waits for input.
class SilentPrompt : public Prompt {
 public:
  MsgAnswer Message(const MessageRequest& r) override { return r.defaultButton; }
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }
};

struct Wire {
  std::string number, from, to;
  double section;
  int count;
};

// Rows follow from the index alone. For example, i = 7 gives "W000007", "X7:7", "K7:A7", section
// 1.5 (7 % 3 ≠ 0) and count 1 + 7 % 4 = 4. i = 0 gives section 2.5 and count 1.
Wire WireOf(int i) {
  char number[32], from[32], to[32];
  std::snprintf(number, sizeof number, "W%06d", i);
  std::snprintf(from, sizeof from, "X%d:%d", i % 40, i % 97);
  std::snprintf(to, sizeof to, "K%d:A%d", i % 25, i % 13);
  return {number, from, to, (i % 3 == 0) ? 2.5 : 1.5, 1 + i % 4};
}

std::string MakeCsv() {
  // The header names the columns that the template and repeatColumn refer to in BM_ImportTable.
  // Rows end in CRLF.
  std::string csv = "线号,起点,终点,截面,数量\r\n";
  for (int i = 0; i < kRows; ++i) {
    const Wire w = WireOf(i);
    // The section is written as fixed text, so it reads "2.5" or "1.5" exactly as in the workbook.
    csv += w.number + "," + w.from + "," + w.to + "," + (w.section == 2.5 ? "2.5" : "1.5") + "," +
           std::to_string(w.count) + "\r\n";
  }
  return csv;
}

std::string Escape(const std::string& s) { return s; }  // the texts hold nothing to escape

// A workbook as spreadsheet programs write it: every text in the shared strings.
void WriteXlsx(const std::string& path) {
  std::string strings, sheet;
  int count = 0;
  // Every call appends a new entry, even for repeated text, and returns its index. That gives 5 +
  // 3 × kRows = 300005 shared strings.
  auto shared = [&](const std::string& s) {
    strings += "<si><t>" + Escape(s) + "</t></si>";
    return count++;
  };
  sheet =
      R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
  // A t="s" cell holds an index into the shared strings, not the text itself.
  auto textCell = [&](const char* col, int row, const std::string& s) {
    sheet += "<c r=\"" + std::string(col) + std::to_string(row) + "\" t=\"s\"><v>" +
             std::to_string(shared(s)) + "</v></c>";
  };
  sheet += "<row r=\"1\">";
  const char* header[] = {"线号", "起点", "终点", "截面", "数量"};
  const char* cols[] = {"A", "B", "C", "D", "E"};
  for (int c = 0; c < 5; ++c) textCell(cols[c], 1, header[c]);
  sheet += "</row>";
  // Data rows start at row 2, below the header.
  for (int i = 0; i < kRows; ++i) {
    const Wire w = WireOf(i);
    const int row = i + 2;
    sheet += "<row r=\"" + std::to_string(row) + "\">";
    textCell("A", row, w.number);
    textCell("B", row, w.from);
    textCell("C", row, w.to);
    // Section and count are plain numeric cells without a t attribute.
    sheet += "<c r=\"D" + std::to_string(row) + "\"><v>" + (w.section == 2.5 ? "2.5" : "1.5") +
             "</v></c><c r=\"E" + std::to_string(row) + "\"><v>" + std::to_string(w.count) +
             "</v></c></row>";
  }
  sheet += "</sheetData></worksheet>";
  // The shared strings are wrapped only after every text has been added.
  strings =
      R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
      strings + "</sst>";
  // The package root points to the workbook, and the workbook's relations point to the sheet and
  // the shared strings.
  const std::string rels =
      R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
  const std::string workbook =
      R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="线表" sheetId="1" r:id="rId1"/></sheets></workbook>)";
  const std::string workbookRels =
      R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
  int err = 0;
  // ZIP_TRUNCATE overwrites any file left at `path`.
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  const std::pair<const char*, const std::string*> parts[] = {
      {"_rels/.rels", &rels},
      {"xl/workbook.xml", &workbook},
      {"xl/_rels/workbook.xml.rels", &workbookRels},
      {"xl/sharedStrings.xml", &strings},
      {"xl/worksheets/sheet1.xml", &sheet}};
  for (const auto& [name, content] : parts) {
    // With freep 0, libzip neither copies nor frees the buffers. They are read at zip_close, so
    // the strings must stay alive until then.
    zip_file_add(z, name, zip_source_buffer(z, content->data(), content->size(), 0), 0);
  }
  zip_close(z);
}

// The benchmark's wire list as a workbook or as CSV.
void WriteTableFile(const std::string& path, bool xlsx) {
  if (xlsx) {
    WriteXlsx(path);
    return;
  }
  const std::string csv = MakeCsv();
  std::ofstream(path, std::ios::binary).write(csv.data(), static_cast<std::streamsize>(csv.size()));
}

// Opening at the end lets tellg return the file's length in bytes.
size_t FileSize(const std::string& path) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  return static_cast<size_t>(f.tellg());
}

void BM_ImportTable(benchmark::State& state) {
  // Argument 0 imports CSV, 1 imports XLSX.
  const bool xlsx = state.range(0) == 1;
  const std::string path =
      "/tmp/kelvora-bench-" + std::to_string(::getpid()) + (xlsx ? ".xlsx" : ".csv");
  WriteTableFile(path, xlsx);
  SilentPrompt prompt;
  IniProfile profile;
  CharMetricsSource metrics(nullptr, 96, 96);
  TableImportOptions options;
  options.header = true;
  // The braces name header columns. The template and repeatColumn are given in GBK.
  options.templateText = Utf8ToGbk("{线号}\\n{起点}/{终点}");
  options.repeatColumn = Utf8ToGbk("数量");
  // ru_maxrss is a high-water mark, so the value after the loop includes everything the process
  // reached before it.
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  int pages = 0;
  for (auto _ : state) {
    // Creating and deleting the document are left out of the timing, so each import starts from an
    // empty document.
    state.PauseTiming();
    auto* doc = new LabelDocument(prompt, profile);
    state.ResumeTiming();
    pages = ImportTableFile(*doc, path, "", options, metrics);
    // One page per row is expected. Any other count marks the run as failed.
    if (pages != kRows) state.SkipWithError("not every row imported");
    state.PauseTiming();
    delete doc;
    state.ResumeTiming();
  }
  state.SetLabel(xlsx ? "xlsx" : "csv");
  state.counters["file_bytes"] = static_cast<double>(FileSize(path));
  state.counters["pages"] = pages;
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["max_rss_kib"] = static_cast<double>(ru.ru_maxrss);
  state.counters["rss_before_kib"] = static_cast<double>(before.ru_maxrss);
  // Removes the generated file so repeated runs don't leave files in /tmp.
  std::remove(path.c_str());
}

BENCHMARK(BM_ImportTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Only the reading of the sheet (no template, fit check or pages): where the time of the whole
// import goes.
void BM_ReadTable(benchmark::State& state) {
  const bool xlsx = state.range(0) == 1;
  const std::string path =
      "/tmp/kelvora-bench-read-" + std::to_string(::getpid()) + (xlsx ? ".xlsx" : ".csv");
  WriteTableFile(path, xlsx);
  size_t rows = 0;
  for (auto _ : state) {
    // Fresh objects each iteration, so no parsed state carries over.
    TableSource source;
    Table table;
    std::string error;
    // On failure, `error` gives the reason. The break leaves the loop at once after SkipWithError.
    if (!source.Load(path, error) || !source.ReadSheet(0, table, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    rows = table.rows.size();
  }
  state.SetLabel(xlsx ? "xlsx" : "csv");
  state.counters["rows"] = static_cast<double>(rows);
  std::remove(path.c_str());
}

BENCHMARK(BM_ReadTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One cell with an attribute of N MiB: one XML token that arrives in many pieces of the unpacked
// part. Fed to expat piece by piece it was scanned again for every piece (the square of its
// length); fed whole, once, and refused beyond 4 MiB. `read` is 1 when the sheet was read.
void BM_LongAttribute(benchmark::State& state) {
  // The argument is in MiB: 3 << 20 = 3145728 bytes of 'a'.
  const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
  const std::string path = "/tmp/kelvora-bench-attr-" + std::to_string(::getpid()) + ".xlsx";
  {
    // One inline-string cell whose attribute x holds `bytes` characters. No shared strings are
    // written.
    const std::string sheet =
        R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c t="inlineStr" x=")" +
        std::string(bytes, 'a') + R"("><is><t>W</t></is></c></row></sheetData></worksheet>)";
    const std::string rels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    const std::string workbook =
        R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const std::string workbookRels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    const std::pair<const char*, const std::string*> parts[] = {
        {"_rels/.rels", &rels},
        {"xl/workbook.xml", &workbook},
        {"xl/_rels/workbook.xml.rels", &workbookRels},
        {"xl/worksheets/sheet1.xml", &sheet}};
    for (const auto& [name, content] : parts) {
      zip_file_add(z, name, zip_source_buffer(z, content->data(), content->size(), 0), 0);
    }
    zip_close(z);
  }
  // The archive is read into memory once, so iterations time only unpacking and parsing.
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bool read = false;
  for (auto _ : state) {
    Table table;
    std::string error;
    // Counts as read only if parsing succeeds and yields exactly one row.
    read = ReadTableBytes(file, "", table, error) && table.rows.size() == 1;
  }
  state.counters["read"] = read ? 1 : 0;
  std::remove(path.c_str());
}

BENCHMARK(BM_LongAttribute)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
// 32 MiB runs a single iteration.
BENCHMARK(BM_LongAttribute)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
