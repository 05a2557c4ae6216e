// Raster dots saved as a picture: 128 rows (dot 0 on top), one column per dot column, ink black
// on white.
#pragma once

#include <string>
#include <vector>

#include "print/job/raster_dots.h"

namespace kelvora {

// The PNG bytes; false when there is nothing to draw (no column).
bool EncodeRasterPng(const RasterDots& dots, std::string& png);

// Several labels in one picture, one below the other with RASTER_PNG_GAP white rows between
// them, as wide as the widest; false when none has a column. Each label is given as its packed
// dot column groups (C x 128 bytes, as a raster block holds them), and the picture is one bit a
// dot: a sheet of a thousand labels of 150 mm takes some 30 MB.
inline constexpr int RASTER_PNG_GAP = 8;
bool EncodeRasterSheetPng(const std::vector<std::string>& labelGroups, std::string& png);

// False when there is nothing to draw or the file cannot be written; a file is never left half
// written (nor waited for on the disk: a folder of pictures is for looking at).
bool SaveRasterPng(const RasterDots& dots, const std::string& path);

}  // namespace kelvora
