// The print settings dialog's members and rules, without the widgets: what it opens with, which
// diameter row it selects for a material, and what OK takes over.
#pragma once

#include "document/print_settings.h"

namespace kelvora {

class LabelDocument;

struct PrintSetupMembers {
  int content = 0;     // 0 all pages, 1 selected pages
  int mode = 1;        // 0 graphic, 1 text
  int diameter = 5;    // row of the diameter list, -1 none
  int material = 0;    // row of the material list, -1 none
  int clearPrinter = 1;
  int copies = 0;      // combo index, copies - 1
  int dataOnly = 0;
  int selectedCount = 0;
};

// The members a dialog opens with. With no page selected, printing of the selected pages is
// turned off in `settings` first (and stays off even if the dialog is then closed).
PrintSetupMembers BeginPrintSetup(PrintSettings& settings, int selectedCount);

// The diameter row selected when the list is filled for `material`, -1 for none.
int DiameterRowFor(int material, int diameterMember);

// OK: the members become the settings (the picture and the diameter tenths follow).
void EndPrintSetup(LabelDocument& doc, const PrintSetupMembers& m);

}  // namespace kelvora
