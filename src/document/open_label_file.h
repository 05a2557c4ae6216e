// A label file taken into a document, and a document written to one. The file itself knows no
// document (label_file.h): it hands over what it read and is handed what to write.
#pragma once

#include <string>

#include "document/label_document.h"
#include "document/label_file.h"

namespace kelvora {

// Takes what was read into the document as ReadLabelFile does and returns the page count. A
// content longer than the file format holds (written by another program) is cut to it, and the
// user told. Runs out of memory (std::bad_alloc) with the document as it was.
int TakeLabelFile(LabelDocument& doc, LabelFileContents file, bool insert);

// Writes all pages and the current settings (see SaveLabelFile). Never throws std::bad_alloc.
bool WriteLabelFile(LabelDocument& doc, const std::string& path);

// Open mode (insert false) replaces the pages by the file's and takes over its settings; insert
// mode puts the file's pages after the first selected page (or at the end) and selects them.
// Returns the number of pages read; 0 means nothing was loaded. A file too large for the memory
// gives "申请不到系统运行所需的内存！" and leaves the document as it was.
int ReadLabelFile(LabelDocument& doc, const std::string& path, bool insert);

}  // namespace kelvora
