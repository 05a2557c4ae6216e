#include "tables/table_csv.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/messages.h"
#include "platform/text_encoding.h"

namespace kelvora {
namespace {

// How many lines the delimiter is guessed from.
constexpr int kSniffRecords = 20;
constexpr size_t kSniffBytes = 64 * 1024;

bool IsGbkPair(std::string_view s, size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  return lead >= 0x81 && lead <= 0xFE && i + 1 < s.size() &&
         static_cast<unsigned char>(s[i + 1]) >= 0x40;
}

// Walks the records of GBK text: field(text) for each field, record() at each record's end.
// Either returns false to stop. The text of a field is built in one buffer reused throughout.
template <typename OnField, typename OnRecord>
void ScanCsv(std::string_view s, char delimiter, OnField field, OnRecord record) {
  std::string text;
  size_t i = 0;
  const size_t n = s.size();
  bool pending = false;  // something of the current record has been seen
  while (i < n) {
    text.clear();
    if (s[i] == '"') {
      // A quoted field: up to the lone closing quote; what follows it up to the delimiter is
      // kept as well, as spreadsheets do with such malformed fields.
      ++i;
      while (i < n) {
        if (s[i] == '"') {
          if (i + 1 < n && s[i + 1] == '"') {
            text.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        text.push_back(s[i++]);
      }
    }
    while (i < n && s[i] != delimiter && s[i] != '\r' && s[i] != '\n') {
      if (IsGbkPair(s, i)) text.push_back(s[i++]);  // a trail byte may look like a bar
      text.push_back(s[i++]);
    }
    pending = true;
    if (!field(std::string_view(text))) return;
    if (i >= n) break;
    if (s[i] == delimiter) {
      ++i;
      if (i == n && !field(std::string_view())) return;  // "a,b," ends in an empty field
      continue;
    }
    // A line end: CR LF, LF or a lone CR.
    if (s[i] == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
    ++i;
    pending = false;
    if (!record()) return;
  }
  if (pending) record();
}

// The number of fields of each of the first records (empty lines left out).
std::vector<int> FieldCounts(std::string_view gbk, char delimiter) {
  std::vector<int> counts;
  int fields = 0;
  bool blank = true;
  ScanCsv(
      gbk.substr(0, kSniffBytes), delimiter,
      [&](std::string_view f) {
        ++fields;
        if (!f.empty()) blank = false;
        return true;
      },
      [&] {
        if (!blank || fields > 1) counts.push_back(fields);
        fields = 0;
        blank = true;
        return counts.size() < kSniffRecords;
      });
  return counts;
}

// Question marks the text itself holds, in its encoding (UTF-16 has them as 3F 00 or 00 3F).
int QuestionMarks(std::string_view bytes, TextEncoding encoding) {
  int n = 0;
  if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be) {
    const size_t at = encoding == TextEncoding::Utf16Le ? 0 : 1;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      n += bytes[i + at] == '?' && bytes[i + 1 - at] == '\0';
    }
  } else {
    for (char c : bytes) n += c == '?';
  }
  return n;
}

// UTF-8 (with or without its mark), UTF-16 with its mark and GB18030/GBK become GBK; `replaced`
// counts the characters that GBK lacks.
std::string CsvBytesToGbk(std::string_view bytes, int& replaced) {
  const TextEncoding encoding = DetectTextEncoding(bytes);
  std::string gbk = ConvertTextToGbk(bytes, encoding);
  if (encoding != TextEncoding::Gbk && encoding != TextEncoding::Ascii) {
    replaced += std::max(0, QuestionMarks(gbk, TextEncoding::Gbk) - QuestionMarks(bytes, encoding));
  }
  return gbk;
}

}  // namespace

char SniffCsvDelimiter(std::string_view gbk) {
  // In a tie the earlier wins: a semicolon or a tab that splits every line evenly is a far
  // surer sign than a comma, which is also a decimal mark in many places.
  static constexpr char kCandidates[] = {'\t', ';', ',', '|'};
  char best = ',';
  size_t bestScore = 0;
  for (char d : kCandidates) {
    const std::vector<int> counts = FieldCounts(gbk, d);
    std::map<int, size_t> seen;
    for (int c : counts) ++seen[c];
    size_t score = 0;
    for (const auto& [fields, times] : seen) {
      if (fields > 1) score = std::max(score, times);
    }
    if (score > bestScore) {
      best = d;
      bestScore = score;
    }
  }
  return best;
}

bool ParseCsvTable(std::string_view gbk, char delimiter, Table& out, std::string& error,
                   const TableLimits& limits) {
  TableBuilder builder(out, limits);
  int column = 0;
  int record = 1;
  ScanCsv(
      gbk, delimiter, [&](std::string_view f) { return builder.SetGbkCell(column++, f); },
      [&] {
        column = 0;
        return builder.EndRow(record++);
      });
  if (builder.Failed()) {
    error = builder.Error();
    return false;
  }
  return true;
}

bool ReadCsvTable(std::string_view bytes, Table& out, std::string& error,
                  const TableLimits& limits) {
  if (bytes.size() > limits.maxFileBytes) {
    error = Text(Msg::TableTooBig);
    return false;
  }
  int replaced = 0;
  const std::string gbk = CsvBytesToGbk(bytes, replaced);
  out.replacedChars += replaced;
  return ParseCsvTable(gbk, SniffCsvDelimiter(gbk), out, error, limits);
}

}  // namespace kelvora
