/*
 * Builds the progress dialog's opening fields from the settings: the mode's text, the material and
 * diameter texts and the copy count.
 */
#include "print/job/job_dialog.h"

#include "document/material_table.h"
#include "platform/messages.h"

namespace kelvora {

JobFields InitialJobFields(const PrintSettings& settings) {
  JobFields f;
  f.printMode =
      settings.printMode == PrintMode::Text ? Text(Msg::JobModeText) : Text(Msg::JobModeGraphic);
  f.material = MaterialProgressText(settings.material);
  f.diameter = DiameterProgressText(settings.material, settings.diameter);
  f.totalCopies = settings.copies;
  return f;
}

}  // namespace kelvora
