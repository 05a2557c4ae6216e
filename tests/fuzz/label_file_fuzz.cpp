// A label project file (.lab) from outside: read, taken into a document (open and insert), saved
// and read again. The settings in force stay consistent and saving keeps every page read.
#include "document/material_table.h"
#include "document/open_label_file.h"
#include "fuzz_support.h"
#include "platform/text_util.h"

using namespace kelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  LabelFileContents file = ParseLabelFile(bytes);
  FUZZ_CHECK(file.settingsRead >= 0 && file.settingsRead <= 3);
  FUZZ_CHECK(file.status == LabelFileContents::Status::Read || file.pages.empty());
  const std::vector<PageRecord> read = file.pages;

  // Open: the pages and whatever settings were read; the tube's width follows them.
  fuzz::FuzzDocument opened;
  const int count = TakeLabelFile(opened.doc, file, false);
  FUZZ_CHECK(count == static_cast<int>(read.size()));
  const PrintSettings& s = opened.doc.Settings();
  FUZZ_CHECK(s.diameterTenths == DiameterTenths(s.material, s.diameter));
  FUZZ_CHECK(opened.doc.Pages().Count() == count);

  // Insert into a document that has pages and a selection.
  fuzz::FuzzDocument inserted;
  PageStore& pages = inserted.doc.Pages();
  pages.SetUpColumns();
  pages.InsertPages(0, {LabelPage::NewPage(), LabelPage::NewPage()}, false);
  pages.SetState(0, true, true);
  FUZZ_CHECK(TakeLabelFile(inserted.doc, std::move(file), true) == count);
  FUZZ_CHECK(pages.Count() == 2 + count);

  // Saved and read again: the same pages (contents cut at the file's limit, format texts as
  // the reader normalises them).
  const std::string saved = EncodeLabelFile(opened.doc.Pages(), opened.doc.Settings());
  LabelFileContents again = ParseLabelFile(saved);
  FUZZ_CHECK(again.status == LabelFileContents::Status::Read);
  FUZZ_CHECK(again.settingsRead == 3);
  FUZZ_CHECK(again.pages.size() == read.size());
  for (size_t i = 0; i < read.size(); ++i) {
    FUZZ_CHECK(again.pages[i].content == read[i].content.substr(0, LAB_MAX_CONTENT));
    for (int c = PageColumn::Font; c <= PageColumn::Repeat; ++c) {
      FUZZ_CHECK(TrimView(again.pages[i].format[c]) == TrimView(read[i].format[c]));
    }
  }
  return 0;
}
