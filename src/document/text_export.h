// Export of page contents to a text file: one line per page, GBK as stored, CR LF after each.
#pragma once

#include <string>

#include "document/label_document.h"

namespace kelvora {

// The file's bytes for all pages, or only the selected ones; `count` gets the number of lines.
std::string EncodeExportText(const PageStore& pages, bool selectedOnly, int* count = nullptr);

// The first page to be exported whose content holds a CR or LF (such a page would come back as
// several), or -1.
int FindPageWithLineBreak(const PageStore& pages, bool selectedOnly);

// Writes the export file and tells the user the outcome. The file is replaced only when every
// byte reached the disk. Returns the number of pages written, or -1 when nothing was written: a
// page holds a line break, or the file could not be written (the message has been shown).
int ExportPagesToFile(LabelDocument& doc, const std::string& path, bool selectedOnly);

// The menu command: asks for the range when pages are selected, then for the file.
void OnFileExport(LabelDocument& doc);
inline bool OnUpdateFileExport(const LabelDocument& doc) { return !doc.Pages().Empty(); }

}  // namespace kelvora
