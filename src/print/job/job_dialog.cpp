#include "print/job/job_dialog.h"

#include "document/material_table.h"
#include "platform/messages.h"

namespace kelvora {

JobFields InitialJobFields(const PrintSettings& settings) {
  JobFields f;
  f.printMode =
      settings.m_nPrintMode == PRINTMODE_TEXT ? Text(Msg::JobModeText) : Text(Msg::JobModeGraphic);
  f.material = MaterialProgressText(settings.m_nMaterial);
  f.diameter = DiameterProgressText(settings.m_nMaterial, settings.m_nDiameter);
  f.totalCopies = settings.m_nCopies;
  return f;
}

}  // namespace kelvora
