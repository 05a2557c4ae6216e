// The five materials, the diameters or widths each offers, and their texts and sizes.
#pragma once

#include <string>
#include <vector>

#include "platform/language.h"

namespace kelvora {

inline constexpr int MATERIAL_COUNT = 5;

struct DiameterEntry {
  const char* millimetres;   // the number the settings dialog shows, "2.5" (DiameterDialogText)
  const char* progressText;  // shown in the progress dialog, "2.5mm"
  int tenths;                // tenths of a millimetre
};

// "套管", "热缩管", "标签", "4mm标志条", "透明管" (UTF-8, in the current language); "" outside
// 0..4.
const char* MaterialName(int material);
// The same in the language given.
const char* MaterialName(int material, Language language);
// The material's diameter list in index order; empty outside 0..4.
const std::vector<DiameterEntry>& MaterialDiameters(int material);

// The settings dialog's text of a diameter: "2.5毫米" (in the current language).
std::string DiameterDialogText(const DiameterEntry& entry);

// Diameter or width in tenths of a millimetre, with the fallbacks for indexes out of range.
int DiameterTenths(int material, int diameter);
// The progress dialog's diameter text with the same fallbacks; "" for a material above 4.
std::string DiameterProgressText(int material, int diameter);
// The progress dialog's material text; "" outside 0..4.
std::string MaterialProgressText(int material);

}  // namespace kelvora
