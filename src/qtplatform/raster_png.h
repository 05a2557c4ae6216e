// Raster dots saved as a picture: 128 rows (dot 0 on top), one column per dot column, ink black
// on white.
#pragma once

#include <string>

#include "print/raster_dots.h"

namespace kelvora {

// False when there is nothing to draw (no column) or the file cannot be written.
bool SaveRasterPng(const RasterDots& dots, const std::string& path);

}  // namespace kelvora
