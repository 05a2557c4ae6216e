// A PNG or JPEG picture read as a label's picture: at the head's 300 dots per inch (scaled when
// the file says it has another resolution, one pixel a dot when it says nothing), its long side
// along the tube (a picture taller than it is long is a page, turned as pages are), no wider
// across than the loaded material (scaled down, proportions kept), on white, made ink by a
// threshold or a dither.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "printer/page_labels.h"

namespace kelvora {

// The resolution a PNG (pHYs) or JPEG (JFIF density) file states, dots per inch across and down;
// nothing when it states none.
struct PictureResolution {
  double x = 0;
  double y = 0;
};
std::optional<PictureResolution> StatedResolution(std::string_view bytes);

// The largest file and picture taken: more is refused rather than read.
inline constexpr size_t PICTURE_MAX_BYTES = 64u << 20;
inline constexpr long long PICTURE_MAX_PIXELS = 20'000'000;

// Reads the picture at `path`; `maxAcross` is the loaded material's width in dots. Nothing, with
// the reason, for a file that is not a whole PNG or JPEG, or too large.
std::optional<InkImage> ReadPictureLabel(const std::string& path, int maxAcross, Halftone halftone,
                                         std::string& error);

// The same for the bytes of a picture.
std::optional<InkImage> DecodePictureLabel(std::string_view bytes, int maxAcross, Halftone halftone,
                                           std::string& error);

}  // namespace kelvora
