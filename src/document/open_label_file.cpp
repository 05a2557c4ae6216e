#include "document/open_label_file.h"

#include "document/material_picture.h"
#include "document/material_table.h"
#include "document/out_of_memory.h"
#include "platform/messages.h"

namespace kelvora {

int TakeLabelFile(LabelDocument& doc, LabelFileContents file, bool insert) {
  PageStore& pages = doc.Pages();
  const int count = static_cast<int>(file.pages.size());
  bool cut = false;
  for (PageRecord& page : file.pages) cut = CutContentToLimit(page.content) || cut;
  if (cut) doc.GetPrompt().Warn(Text(Msg::ContentCut));
  if (insert) {
    // The file's pages go after the first selected page, which loses its selection.
    const int s = pages.FirstSelected();
    const int at = s >= 0 ? s + 1 : pages.Count();
    pages.InsertRecords(at, std::move(file.pages), true);
    if (s >= 0) pages.SetState(s, false, false);
    if (count == 0) return 0;
    doc.SetModified(true);
    pages.Renumber(at + count);
    pages.Repaint();
    return count;
  }
  // The settings read are taken over even without pages; the diameter in tenths and the
  // material's picture follow the material and diameter in force, whichever of them were read.
  PrintSettings settings = doc.Settings();
  if (file.settingsRead > 0) settings.material = file.settings[0];
  if (file.settingsRead > 1) settings.diameter = file.settings[1];
  if (file.settingsRead > 2) settings.printMode = PrintModeOfCode(file.settings[2]);
  settings.diameterTenths = DiameterTenths(settings.material, settings.diameter);
  std::string picture = GetMaterialPicturePath(doc.Profile(), settings.material);
  // Everything that can run out of memory is done; what follows cannot fail halfway.
  if (count > 0) pages.ReplaceAll(std::move(file.pages));
  doc.Settings() = settings;
  doc.SetMaterialPicture(std::move(picture));
  if (count == 0) return 0;
  doc.SetModified(true);
  pages.Repaint();
  return count;
}

bool WriteLabelFile(LabelDocument& doc, const std::string& path) {
  return SaveLabelFile(path, doc.Pages(), doc.Settings(), doc.GetPrompt());
}

int ReadLabelFile(LabelDocument& doc, const std::string& path, bool insert) {
  std::optional<LabelFileContents> file = LoadLabelFile(path, doc.GetPrompt());
  if (!file) return 0;
  try {
    return TakeLabelFile(doc, std::move(*file), insert);
  } catch (const std::bad_alloc&) {
    WarnOutOfMemory(doc.GetPrompt());
    return 0;
  }
}

}  // namespace kelvora
