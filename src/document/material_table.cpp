#include "document/material_table.h"

namespace kelvora {
namespace {

const std::vector<DiameterEntry> kSleeve = {
    {"2.5毫米", "2.5mm", 25}, {"3.0毫米", "3.0mm", 30}, {"4.0毫米", "4.0mm", 40},
    {"5.0毫米", "5.0mm", 50}, {"6.0毫米", "6.0mm", 60}, {"6.5毫米", "6.5mm", 65},
};
const std::vector<DiameterEntry> kShrink = {
    {"3.0毫米", "3.0mm", 30}, {"3.2毫米", "3.2mm", 32}, {"4.8毫米", "4.8mm", 48},
    {"6.0毫米", "6.0mm", 60}, {"6.4毫米", "6.4mm", 64},
};
const std::vector<DiameterEntry> kLabel = {
    {"6毫米", "6.0mm", 60}, {"9毫米", "9.0mm", 90}, {"12毫米", "12.0mm", 120}};
const std::vector<DiameterEntry> kStrip = {{"4.0毫米", "4.0mm", 40}};
const std::vector<DiameterEntry> kNone;

constexpr const char* kNames[MATERIAL_COUNT] = {"套管", "热缩管", "标签", "4mm标志条", "透明管"};

// The entry a (material, diameter) pair stands for after the fallbacks; nullptr for a material
// outside the table.
const DiameterEntry* Resolve(int material, int diameter) {
  const auto& list = MaterialDiameters(material);
  if (list.empty()) return nullptr;
  switch (material) {
    case 2:  // labels: anything but 9 and 12 mm is 6 mm
      return (diameter == 1 || diameter == 2) ? &list[static_cast<size_t>(diameter)] : &list[0];
    case 3:
      return &list[0];
    default:
      return (diameter >= 0 && diameter < static_cast<int>(list.size()))
                 ? &list[static_cast<size_t>(diameter)]
                 : &list[0];
  }
}

}  // namespace

const char* MaterialName(int material) {
  return (material >= 0 && material < MATERIAL_COUNT) ? kNames[material] : "";
}

const std::vector<DiameterEntry>& MaterialDiameters(int material) {
  switch (material) {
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

int DiameterTenths(int material, int diameter) {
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
