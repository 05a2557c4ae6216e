#include "print/job/print_setup.h"

#include "document/label_document.h"
#include "document/material_table.h"
#include "platform/messages.h"

namespace kelvora {

PrintSetupMembers BeginPrintSetup(PrintSettings& s, int selectedCount) {
  if (selectedCount == 0) s.m_bSelectedOnly = 0;
  PrintSetupMembers m;
  m.content = s.m_bSelectedOnly;
  m.mode = s.m_nPrintMode;
  m.material = s.m_nMaterial;
  m.diameter = s.m_nDiameter;
  m.copies = s.m_nCopies - 1;
  m.clearPrinter = s.m_bClearPrinter;
  m.dataOnly = s.m_bDataOnly;
  m.selectedCount = selectedCount;
  return m;
}

bool IsEmptyPage(std::string_view content) {
  return content.find_first_not_of(' ') == std::string_view::npos;
}

PrintSetupMembers BeginPrintSetup(PrintSettings& s, const PageStore& pages) {
  PrintSetupMembers m = BeginPrintSetup(s, pages.SelectedCount());
  for (int i = 0; i < pages.Count(); ++i) {
    if (!IsEmptyPage(pages.View(i)[PAGECOL_CONTENT])) continue;
    ++m.emptyPages;
    if (pages.IsSelected(i)) ++m.emptySelected;
  }
  return m;
}

std::string EmptyPagesNote(const PrintSetupMembers& m, int content) {
  const int empty = content == 1 ? m.emptySelected : m.emptyPages;
  return empty > 0 ? Format(Msg::SetupEmptyPages, empty) : std::string();
}

int DiameterRowFor(int material, int diameterMember) {
  switch (material) {
    case 0:
    case 4: {
      const int rows = static_cast<int>(MaterialDiameters(material).size());
      return diameterMember >= 0 && diameterMember < rows ? diameterMember : -1;
    }
    case 1:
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
  s.m_nPrintMode = m.mode;
  s.m_nDiameter = m.diameter < 0 ? 0 : m.diameter;
  s.m_nDiameterTenths = DiameterTenths(s.m_nMaterial, s.m_nDiameter);
  s.m_bSelectedOnly = m.content;
  s.m_bClearPrinter = m.clearPrinter;
  s.m_nCopies = m.copies + 1;
  s.m_bDataOnly = m.dataOnly;
}

}  // namespace kelvora
