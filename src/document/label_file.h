// The label project file (.lab): a header with three print settings, then the pages, each as
// eight length-prefixed fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/content_limit.h"
#include "document/page_store.h"
#include "document/print_settings.h"

namespace kelvora {

class LabelDocument;

inline constexpr char LAB_IDENTIFIER[] = "THISISFORORBLABELPROJECT";
inline constexpr size_t LAB_MAX_CONTENT = CONTENT_MAX_BYTES;

// What a label project file holds, read but not yet taken into a document.
struct LabelFileContents {
  enum Status {
    Short,          // shorter than its identifier: nothing, and nothing to say
    BadIdentifier,  // "标签文件标识不对。\n错误格式的标签文件。"
    Read,           // identified; the settings and pages read before any damage follow
  };
  Status status = Short;
  // Material index, diameter index and print mode, as signed bytes; settingsRead of them were
  // there (a damaged settings record ends the reading).
  int settings[3] = {0, 0, 0};
  int settingsRead = 0;
  // The whole page records; a damaged or cut record and everything after it are dropped.
  std::vector<PageRecord> pages;
};

// The reading rules on bytes in memory (the same as ReadLabelFile on a file).
LabelFileContents ParseLabelFile(std::string_view bytes);

// Takes what was read into the document as ReadLabelFile does and returns the page count. A
// content longer than the file format holds (written by another program) is cut to it, and the
// user told. Runs out of memory (std::bad_alloc) with the document as it was.
int TakeLabelFile(LabelDocument& doc, LabelFileContents file, bool insert);

// The bytes WriteLabelFile writes.
std::string EncodeLabelFile(const PageStore& pages, const PrintSettings& settings);

// Writes all pages and the current settings. The file is replaced only when everything reached
// the disk; any failure shows the writer's message (or "申请不到系统运行所需的内存！" when the
// bytes cannot be made) and leaves the old file as it was. Never throws std::bad_alloc.
bool WriteLabelFile(LabelDocument& doc, const std::string& path);

// Open mode (insert false) replaces the pages by the file's and takes over its settings; insert
// mode puts the file's pages after the first selected page (or at the end) and selects them.
// Returns the number of pages read; 0 means nothing was loaded. A file too large for the memory
// gives "申请不到系统运行所需的内存！" and leaves the document as it was.
int ReadLabelFile(LabelDocument& doc, const std::string& path, bool insert);

}  // namespace kelvora
