// The marker's media as the printer application shows them to IPP clients: the five materials are
// media types; the widths of their bands (each material's diameters) with the label lengths along
// the tube are media sizes; the ready media tell which material and diameter are loaded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/language.h"

namespace kelvora {

// Label lengths along the tube, in millimetres: what a label of the program may be.
inline constexpr int LABEL_MIN_MM = 8;
inline constexpr int LABEL_MAX_MM = 150;

// The media type of a material ("kelvora-tube", ...); nullptr outside 0..4.
const char* MaterialMediaType(int material);
// The material of a media type, or -1.
int MaterialOfMediaType(std::string_view type);

// Every band width of the material table, in tenths of a millimetre, narrowest first.
const std::vector<int>& BandWidths();

// A media size's name: "om_kelvora-6.5x30mm_6.5x30mm" for a fixed length,
// "om_kelvora-6.5mm-auto_6.5x150mm" for an automatic one (lengthMm 0): a page of the longest
// label whose label ends after what is drawn on it.
std::string MediaSizeName(int widthTenths, int lengthMm);
// Whether a size name is one of the automatic-length sizes.
bool IsAutomaticLengthSize(std::string_view sizeName);

// The media the driver offers: for every band width the automatic length and a few fixed ones,
// then the range of custom sizes (2.5 x 8 mm to 12 x 150 mm).
std::vector<std::string> MarkerMediaNames();

// How a media size reads in the web page and in a client's list: "6.5 x 30 mm",
// "6.5 mm, automatic length" (in the language given); empty for a name not of the list.
std::string MediaSizeText(std::string_view sizeName, Language language);

// What the ready media say is loaded: the material of the media type (the program's start
// material when the type is none of ours) and the diameter of that material nearest to the
// media's width (hundredths of a millimetre, as IPP gives it).
struct LoadedMaterial {
  int material = 0;
  int diameter = 5;
  int tenths = 65;     // the diameter's width
  bool exact = false;  // the type is ours and the width one of its diameters
};
LoadedMaterial MaterialOfReadyMedia(std::string_view type, int widthHundredths);

}  // namespace kelvora
