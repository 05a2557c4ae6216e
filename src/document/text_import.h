// Import of pages from a text file (one page per line, new-page format) or from a label project
// file (its pages with their own format).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/label_document.h"

namespace kelvora {

inline constexpr char IMPORT_FILTER[] =
    "文本文件(*.txt)|*.txt|页面信息文件(*.lab)|*.lab|所有文件(*.*)|*.*|";
// A line longer than this is cut into several pages.
inline constexpr size_t IMPORT_LINE_BYTES = 48;

// Files on this platform are mostly UTF-8: a file with a UTF-8 byte-order mark, or valid UTF-8
// holding a byte of 0x80 or above, is converted to GBK (mark dropped, characters GBK cannot hold
// become "?"). Anything else is taken as GBK already.
std::string ImportTextToGbk(std::string bytes);

// The page-giving lines of GBK text. A CR ends a line and takes the byte after it with it; a LF
// not taken by a CR ends a line too; a tab becomes a space, other bytes below 0x20 are dropped; a
// line is cut after 48 raw bytes; empty lines give nothing.
std::vector<std::string> SplitImportLines(std::string_view gbk);

// True when the lower-cased path ends in "lab": such a file is read as a label project file.
bool IsLabelFilePath(std::string_view path);

// Imports the file at `path` after the first selected page (which loses its selection), or at
// the end, selects the new pages and tells the user the count. Returns the number of pages.
int ImportPagesFromFile(LabelDocument& doc, const std::string& path);

// The menu command: asks for the file, then imports it.
void OnFileImport(LabelDocument& doc);
inline bool OnUpdateFileImport(const LabelDocument&) { return true; }

}  // namespace kelvora
