/*
 * Turns the material table into the media keywords that IPP clients see, and reads ready media
 * back. Material indices map to media type keywords, and the table's band widths, joined with
 * label lengths, become size names. MediaSizeText and IsAutomaticLengthSize parse only the names
 * that MediaSizeName builds. MaterialOfReadyMedia goes the other way, from a type and width to a
 * material and diameter.
 */
#include "printer/marker_media.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "document/material_table.h"

namespace kelvora {
namespace {

// One keyword per material, in the order of the material table.
constexpr const char* kTypes[MATERIAL_COUNT] = {"kelvora-tube", "kelvora-heat-shrink-tube",
                                                "kelvora-label", "kelvora-marker-strip",
                                                "kelvora-clear-tube"};

// The fixed lengths offered for every width; any other comes as a custom size.
constexpr int kLengths[] = {10, 20, 30, 40, 50};

constexpr char kPrefix[] = "om_kelvora-";
// Only automatic-length names contain this tag, and it directly follows the width, so "6.5" gives
// "6.5mm-auto_".
constexpr char kAutoTag[] = "mm-auto_";

// "6.5", "3", "12": a width in millimetres as the size names and texts write it.
std::string Millimetres(int tenths) {
  std::string s = std::to_string(tenths / 10);
  // Whole millimetres carry no decimal: 30 tenths gives "3", while 65 gives "6" plus ".5", so
  // "6.5".
  if (tenths % 10 != 0) s += "." + std::to_string(tenths % 10);
  return s;
}

}  // namespace

const char* MaterialMediaType(int material) {
  return material >= 0 && material < MATERIAL_COUNT ? kTypes[material] : nullptr;
}

int MaterialOfMediaType(std::string_view type) {
  for (int m = 0; m < MATERIAL_COUNT; ++m) {
    if (type == kTypes[m]) return m;
  }
  return -1;
}

const std::vector<int>& BandWidths() {
  // Built once, on the first call. The set merges widths that several materials share and sorts
  // them ascending.
  static const std::vector<int> widths = [] {
    std::set<int> all;
    for (int m = 0; m < MATERIAL_COUNT; ++m) {
      for (const DiameterEntry& d : MaterialDiameters(m)) all.insert(d.tenths);
    }
    return std::vector<int>(all.begin(), all.end());
  }();
  return widths;
}

std::string MediaSizeName(int widthTenths, int lengthMm) {
  const std::string w = Millimetres(widthTenths);
  if (lengthMm <= 0) {
    // An automatic length still needs a page size, so it uses the longest label: 65 tenths gives
    // "om_kelvora-6.5mm-auto_6.5x150mm".
    return kPrefix + w + kAutoTag + w + "x" + std::to_string(LABEL_MAX_MM) + "mm";
  }
  const std::string dims = w + "x" + std::to_string(lengthMm) + "mm";
  return kPrefix + dims + "_" + dims;
}

bool IsAutomaticLengthSize(std::string_view sizeName) {
  // The prefix is compared without its terminating NUL. The tag can then be anywhere after it.
  return sizeName.substr(0, sizeof kPrefix - 1) == kPrefix &&
         sizeName.find(kAutoTag) != std::string_view::npos;
}

std::vector<std::string> MarkerMediaNames() {
  std::vector<std::string> names;
  for (int w : BandWidths()) {
    names.push_back(MediaSizeName(w, 0));
    for (int l : kLengths) names.push_back(MediaSizeName(w, l));
  }
  const std::string narrow = Millimetres(BandWidths().front());
  const std::string wide = Millimetres(BandWidths().back());
  // The custom range runs from the narrowest width at the shortest label to the widest width at
  // the longest label.
  names.push_back("custom_min_" + narrow + "x" + std::to_string(LABEL_MIN_MM) + "mm");
  names.push_back("custom_max_" + wide + "x" + std::to_string(LABEL_MAX_MM) + "mm");
  return names;
}

std::string MediaSizeText(std::string_view sizeName, Language language) {
  const bool zh = language == Language::Chinese;
  for (int w : BandWidths()) {
    // Names are matched by rebuilding every listed name, so custom sizes and foreign names fall
    // through to the empty result.
    if (sizeName == MediaSizeName(w, 0)) {
      return zh ? Millimetres(w) + "毫米，自动长度" : Millimetres(w) + " mm, automatic length";
    }
    for (int l : kLengths) {
      if (sizeName == MediaSizeName(w, l)) {
        return zh ? Millimetres(w) + " × " + std::to_string(l) + " 毫米"
                  : Millimetres(w) + " × " + std::to_string(l) + " mm";
      }
    }
  }
  return {};
}

LoadedMaterial MaterialOfReadyMedia(std::string_view type, int widthHundredths) {
  LoadedMaterial loaded;
  const int material = MaterialOfMediaType(type);
  // An unknown type falls back to material 0 and can never count as exact.
  loaded.material = material >= 0 ? material : 0;
  const auto& list = MaterialDiameters(loaded.material);
  int best = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    // Tenths are scaled to hundredths before comparing. For example, a width of 640 against
    // diameters of 60 and 65 tenths gives differences of 40 and 10, so 65 wins. On a tie, the
    // strict less-than keeps the earlier diameter.
    if (std::abs(list[i].tenths * 10 - widthHundredths) <
        std::abs(list[static_cast<size_t>(best)].tenths * 10 - widthHundredths)) {
      best = static_cast<int>(i);
    }
  }
  loaded.diameter = best;
  loaded.tenths = list[static_cast<size_t>(best)].tenths;
  loaded.exact = material >= 0 && loaded.tenths * 10 == widthHundredths;
  return loaded;
}

}  // namespace kelvora
