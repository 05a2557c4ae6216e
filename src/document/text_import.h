// Import of pages from a text file (one page per line, new-page format) or from a label project
// file (its pages with their own format).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/code_form.h"
#include "document/label_document.h"

namespace kelvora {

// A line longer than this is cut into several pages.
inline constexpr size_t IMPORT_LINE_BYTES = 48;
// What one text import takes, so that a hostile file cannot take the memory: the file, and the
// pages it gives (each refused with its own message).
inline constexpr size_t IMPORT_MAX_FILE_BYTES = 64u << 20;
inline constexpr size_t IMPORT_MAX_PAGES = 1000000;

// The file's bytes as GBK, whatever they were written in (GBK, UTF-8 with or without a mark,
// UTF-16 with a mark; see DetectTextEncoding). Characters GBK cannot hold become "?".
std::string ImportTextToGbk(std::string bytes);

// The page-giving lines of GBK text. A CR ends a line and takes the byte after it with it; a LF
// not taken by a CR ends a line too; a tab becomes a space, other bytes below 0x20 are dropped; a
// line is cut after 48 raw bytes, but never inside a code's form (code_form.h), which goes whole
// into the page it starts in; empty lines give nothing.
std::vector<std::string> SplitImportLines(std::string_view gbk);
// The same lines, handed one by one to `take(std::string_view)` (valid during the call).
template <typename F>
void ForEachImportLine(std::string_view gbk, F&& take);

template <typename F>
void ForEachImportLine(std::string_view gbk, F&& take) {
  std::string line;
  size_t raw = 0;     // bytes of the current line, tabs and dropped bytes counted
  size_t keepTo = 0;  // a code form runs up to here: the cut waits for its end
  CodeFormTracker forms(gbk);
  auto endLine = [&] {
    if (!line.empty()) take(std::string_view(line));
    line.clear();
    raw = 0;
  };
  for (size_t i = 0; i < gbk.size(); ++i) {
    const auto b = static_cast<unsigned char>(gbk[i]);
    if (b == '\r') {
      endLine();
      forms.Take(i);
      ++i;  // the byte after a CR goes with it, whatever it is
      continue;
    }
    if (b == '\n') {
      endLine();
      forms.Take(i);
      continue;
    }
    if (raw >= IMPORT_LINE_BYTES && i >= keepTo) {
      keepTo = forms.FormAcross(i);
      if (keepTo == 0) endLine();
    }
    forms.Take(i);
    ++raw;
    if (b == '\t') {
      line.push_back(' ');
    } else if (b >= 0x20) {
      line.push_back(static_cast<char>(b));
    }
  }
  endLine();
}

// True when the lower-cased path ends in "lab": such a file is read as a label project file.
bool IsLabelFilePath(std::string_view path);

// Imports the file at `path` after the first selected page (which loses its selection), or at
// the end, selects the new pages and tells the user the count. A text file beyond the limits
// above is refused with the limit named. Returns the number of pages.
int ImportPagesFromFile(LabelDocument& doc, const std::string& path);

// The menu command: asks for the file, then imports it.
void OnFileImport(LabelDocument& doc);
inline bool OnUpdateFileImport(const LabelDocument&) { return true; }

}  // namespace kelvora
