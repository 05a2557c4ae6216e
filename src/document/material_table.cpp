/*
 * Holds the diameter lists of the five materials and answers texts and sizes from them. Resolve
 * turns a (material, diameter) index pair into one entry with per-material fallbacks.
 * DiameterTenths and DiameterProgressText both go through Resolve, so the tenths and the shown
 * text agree on the entry they pick.
 */
#include "document/material_table.h"

#include "platform/messages.h"

namespace kelvora {
namespace {

const std::vector<DiameterEntry> kSleeve = {
    {"2.5", "2.5mm", 25}, {"3.0", "3.0mm", 30}, {"4.0", "4.0mm", 40},
    {"5.0", "5.0mm", 50}, {"6.0", "6.0mm", 60}, {"6.5", "6.5mm", 65},
};
const std::vector<DiameterEntry> kShrink = {
    {"3.0", "3.0mm", 30}, {"3.2", "3.2mm", 32}, {"4.8", "4.8mm", 48},
    {"6.0", "6.0mm", 60}, {"6.4", "6.4mm", 64},
};
const std::vector<DiameterEntry> kLabel = {
    {"6", "6.0mm", 60}, {"9", "9.0mm", 90}, {"12", "12.0mm", 120}};
const std::vector<DiameterEntry> kStrip = {{"4.0", "4.0mm", 40}};
const std::vector<DiameterEntry> kNone;

constexpr Msg kNames[MATERIAL_COUNT] = {Msg::MaterialSleeve, Msg::MaterialShrink,
                                        Msg::MaterialLabel, Msg::MaterialStrip, Msg::MaterialClear};

// The entry a (material, diameter) pair stands for after the fallbacks; nullptr for a material
// outside the table.
const DiameterEntry* Resolve(int material, int diameter) {
  const auto& list = MaterialDiameters(material);
  if (list.empty()) return nullptr;
  switch (material) {
    // For example, material 2 with diameter 5 resolves to the first entry, 6.0 mm.
    case 2:  // labels: anything but 9 and 12 mm is 6 mm
      return (diameter == 1 || diameter == 2) ? &list[static_cast<size_t>(diameter)] : &list[0];
    // Material 3 has a single width, so any index resolves to it.
    case 3:
      return &list[0];
    // For other materials, an index outside the list falls back to the first entry: material 1
    // with index 7 gives 3.0 mm, or 30 tenths.
    default:
      return (diameter >= 0 && diameter < static_cast<int>(list.size()))
                 ? &list[static_cast<size_t>(diameter)]
                 : &list[0];
  }
}

}  // namespace

const char* MaterialName(int material) {
  return (material >= 0 && material < MATERIAL_COUNT) ? Text(kNames[material]) : "";
}

const char* MaterialName(int material, Language language) {
  return (material >= 0 && material < MATERIAL_COUNT) ? Text(kNames[material], language) : "";
}

const std::vector<DiameterEntry>& MaterialDiameters(int material) {
  switch (material) {
    // Materials 0 and 4 share the sleeve list.
    case 0:
    case 4:
      return kSleeve;
    case 1:
      return kShrink;
    case 2:
      return kLabel;
    case 3:
      return kStrip;
    default:
      return kNone;
  }
}

std::string DiameterDialogText(const DiameterEntry& entry) {
  return Format(Msg::DiameterMillimetres, entry.millimetres);
}

int DiameterTenths(int material, int diameter) {
  // Above 4, the index passes through unchanged. A negative material finds no list, so its index
  // passes through as well.
  if (material > 4) return diameter;
  const DiameterEntry* e = Resolve(material, diameter);
  return e != nullptr ? e->tenths : diameter;
}

std::string DiameterProgressText(int material, int diameter) {
  const DiameterEntry* e = Resolve(material, diameter);
  return e != nullptr ? e->progressText : "";
}

std::string MaterialProgressText(int material) { return MaterialName(material); }

}  // namespace kelvora
