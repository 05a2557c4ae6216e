// The five materials, the diameters or widths each offers, and their texts and sizes.
#pragma once

#include <string>
#include <vector>

namespace kelvora {

inline constexpr int MATERIAL_COUNT = 5;

struct DiameterEntry {
  const char* dialogText;    // shown in the settings dialog (UTF-8), "2.5毫米"
  const char* progressText;  // shown in the progress dialog, "2.5mm"
  int tenths;                // tenths of a millimetre
};

// "套管", "热缩管", "标签", "4mm标志条", "透明管" (UTF-8); "" outside 0..4.
const char* MaterialName(int material);
// The material's diameter list in index order; empty outside 0..4.
const std::vector<DiameterEntry>& MaterialDiameters(int material);

// Diameter or width in tenths of a millimetre, with the fallbacks for indexes out of range.
int DiameterTenths(int material, int diameter);
// The progress dialog's diameter text with the same fallbacks; "" for a material above 4.
std::string DiameterProgressText(int material, int diameter);
// The progress dialog's material text; "" outside 0..4.
std::string MaterialProgressText(int material);

}  // namespace kelvora
