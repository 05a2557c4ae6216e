// The label project file (.lab): a header with three print settings, then the pages, each as
// eight length-prefixed fields.
#pragma once

#include <string>

#include "document/page_store.h"
#include "print/print_settings.h"

namespace kelvora {

class LabelDocument;

inline constexpr char LAB_IDENTIFIER[] = "THISISFORORBLABELPROJECT";
inline constexpr size_t LAB_MAX_CONTENT = 1024;

// The bytes WriteLabelFile writes.
std::string EncodeLabelFile(const PageStore& pages, const PrintSettings& settings);

// Writes all pages and the current settings. The file is replaced only when everything reached
// the disk; any failure shows the writer's message and leaves the old file as it was.
bool WriteLabelFile(LabelDocument& doc, const std::string& path);

// Open mode (insert false) replaces the pages by the file's and takes over its settings; insert
// mode puts the file's pages after the first selected page (or at the end) and selects them.
// Returns the number of pages read; 0 means nothing was loaded.
int ReadLabelFile(LabelDocument& doc, const std::string& path, bool insert);

}  // namespace kelvora
