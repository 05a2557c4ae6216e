/*
 * Fills the print dialog's members from the settings and writes them back on OK, with copies kept
 * as a zero-based combo index. The page-store overload also counts the pages holding only spaces,
 * among all and among the selected ones, for the note shown before the job.
 */
#include "print/job/print_setup.h"

#include "document/label_document.h"
#include "document/material_table.h"
#include "platform/messages.h"

namespace kelvora {

PrintSetupMembers BeginPrintSetup(PrintSettings& s, int selectedCount) {
  if (selectedCount == 0) s.selectedOnly = false;
  PrintSetupMembers m;
  m.selectedOnly = s.selectedOnly;
  m.mode = s.printMode;
  m.material = s.material;
  m.diameter = s.diameter;
  // Combo index 0 stands for one copy; EndPrintSetup adds the 1 back.
  m.copies = s.copies - 1;
  m.clearPrinter = s.clearPrinter;
  m.dataOnly = s.dataOnly;
  m.selectedCount = selectedCount;
  return m;
}

bool IsEmptyPage(std::string_view content) {
  // Content with no character other than a space, including none at all, is empty.
  return content.find_first_not_of(' ') == std::string_view::npos;
}

PrintSetupMembers BeginPrintSetup(PrintSettings& s, const PageStore& pages) {
  PrintSetupMembers m = BeginPrintSetup(s, pages.SelectedCount());
  for (int i = 0; i < pages.Count(); ++i) {
    if (!IsEmptyPage(pages.View(i)[PageColumn::Content])) continue;
    ++m.emptyPages;
    if (pages.IsSelected(i)) ++m.emptySelected;
  }
  return m;
}

std::string EmptyPagesNote(const PrintSetupMembers& m, int content) {
  // Any `content` other than 1 counts all pages.
  const int empty = content == 1 ? m.emptySelected : m.emptyPages;
  return empty > 0 ? Format(Msg::SetupEmptyPages, empty) : std::string();
}

int DiameterRowFor(int material, int diameterMember) {
  switch (material) {
    case 0:
    case 4: {
      const int rows = static_cast<int>(MaterialDiameters(material).size());
      // Materials 0 and 4 keep the member only if it is a row of their diameter list, else no row.
      return diameterMember >= 0 && diameterMember < rows ? diameterMember : -1;
    }
    case 1:
      // Material 1 falls back to row 0 from member 5 on, material 2 from member 3 on; material 3
      // always gets row 0.
      return diameterMember < 5 ? diameterMember : 0;
    case 2:
      return diameterMember < 3 ? diameterMember : 0;
    case 3:
      return 0;
    default:
      return -1;
  }
}

void EndPrintSetup(LabelDocument& doc, const PrintSetupMembers& m) {
  PrintSettings& s = doc.Settings();
  doc.TakeOverMaterial(m.material);
  s.printMode = m.mode;
  // No selected row (-1) is stored as diameter 0 before its tenths are looked up.
  s.diameter = m.diameter < 0 ? 0 : m.diameter;
  s.diameterTenths = DiameterTenths(s.material, s.diameter);
  s.selectedOnly = m.selectedOnly;
  s.clearPrinter = m.clearPrinter;
  s.copies = m.copies + 1;
  s.dataOnly = m.dataOnly;
}

}  // namespace kelvora
