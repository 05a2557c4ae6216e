// The print settings dialog's members and rules, without the widgets: what it opens with, which
// diameter row it selects for a material, and what OK takes over.
#pragma once

#include <string>
#include <string_view>

#include "document/page_store.h"
#include "document/print_settings.h"

namespace kelvora {

class LabelDocument;

struct PrintSetupMembers {
  bool selectedOnly = false;
  PrintMode mode = PrintMode::Text;
  int diameter = 5;    // row of the diameter list, -1 none
  int material = 0;    // row of the material list, -1 none
  bool clearPrinter = true;
  int copies = 0;      // combo index, copies - 1
  bool dataOnly = false;
  int selectedCount = 0;
  int emptyPages = 0;     // pages without content, of all pages
  int emptySelected = 0;  // of the selected pages
  std::string destination;  // where the job will go (LinkDestinationText)
};

// The members a dialog opens with. With no page selected, printing of the selected pages is
// turned off in `settings` first (and stays off even if the dialog is then closed).
PrintSetupMembers BeginPrintSetup(PrintSettings& settings, int selectedCount);
// The same, with the selection and the empty pages counted in `pages`.
PrintSetupMembers BeginPrintSetup(PrintSettings& settings, const PageStore& pages);

// A page without content prints a blank label: nothing but spaces is no content.
bool IsEmptyPage(std::string_view content);
// What the dialog says before the job about the empty pages among those it prints (all pages,
// or with `content` 1 the selected ones): "" when there are none.
std::string EmptyPagesNote(const PrintSetupMembers& m, int content);

// The diameter row selected when the list is filled for `material`, -1 for none.
int DiameterRowFor(int material, int diameterMember);

// OK: the members become the settings (the picture and the diameter tenths follow).
void EndPrintSetup(LabelDocument& doc, const PrintSetupMembers& m);

}  // namespace kelvora
