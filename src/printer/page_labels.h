// Pictures and raster pages as the marker's graphic labels: a picture at the head's 300 dots per
// inch becomes one raster block per label, centred on the head's band as the program's own labels
// are, its length the picture's (or, on an automatic-length size, what is drawn on it), with the
// program's raster commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/stream/data_stream.h"

namespace kelvora {

// A label's picture as the head prints it: `columns` dot columns along the tube, the first one
// first, each `rows` dots across, dot 0 the top row. 1 is ink.
struct InkImage {
  int columns = 0;
  int rows = 0;
  std::vector<uint8_t> ink;  // rows x columns, row by row

  bool Ink(int column, int row) const {
    return ink[static_cast<size_t>(row) * static_cast<size_t>(columns) +
               static_cast<size_t>(column)] != 0;
  }
};

// A page whose lines run across the tube: a raster page of one of the marker's media sizes (as
// wide as the band, as long as the label), or a picture taller than it is long. Such a page is
// the label turned a quarter anticlockwise, as a client turns a label drawn lengthwise onto a
// tall page: its last line is the label's first column, its left edge the label's top.
// `ink` holds the page line by line, `width` bytes a line, 0 (white) or 1 (ink).
InkImage LabelFromPageLines(int width, int height, const std::vector<uint8_t>& ink);

// How grey becomes ink: a threshold keeps text and codes sharp, an ordered dither shows a photo.
enum class Halftone { Threshold, Dither };
// Whether a grey value (0 black .. 255 white) at (x, y) is ink.
bool IsInk(uint8_t grey, int x, int y, Halftone halftone);
// The 16 x 16 thresholds of the ordered dither (a grey at or below the threshold is ink), as the
// printer's raster filters take them.
const uint8_t (&DitherMatrix())[16][16];

// A material's width in dots, rounded up (a page made for a 6.5 mm size is 77 dots wide).
int MaterialDots(int tenths);
// The dots of the head that lie on a material of `materialDots`: the material is centred on the
// head's band as the program's labels are, so a material wider than the band reaches past the
// head's first dot, and only its part under the head can be printed. How many dots that is.
int PrintableDots(int materialDots);
// The dot a picture of `rows` dots across starts on: centred on the band as the program's labels
// are, moved only as far as it takes to keep it on the material's printable dots (a picture wider
// than those loses as much at both edges). `materialDots` 0: centred on the band.
int PictureTop(int rows, int materialDots);

// The labels of a picture: the column groups of each label (128 bytes a group). A picture longer
// than the longest label (150 mm) gives several labels, one after another, none of it lost; a
// shorter one is one label of its length in whole column groups (as a label of a fixed length
// is sent), at least 8 mm. With `automaticLength` blank columns before and after what is drawn
// are left out first (a picture without ink gives one label of 8 mm), and the length is rounded
// up to whole column groups so nothing drawn is left out.
// `top` is the dot the picture's first row lands on.
std::vector<std::string> LabelColumnGroups(const InkImage& picture, bool automaticLength, int top);

// Where the labels go: the loaded material and diameter (the raster header's digits) and its
// width in dots, the copies (each label's repeat count, in the program's batches of 10).
struct LabelTarget {
  int material = 0;
  int diameter = 5;
  int copies = 1;
  int materialDots = 0;  // 0: centred on the band whatever the material
};

// Sends the picture's labels as raster blocks; on Stop the labels already sent stay sent.
// `labels` counts the labels sent whole.
[[nodiscard]] Sent SendPictureLabels(CommandSink& sink, const InkImage& picture,
                                     bool automaticLength, const LabelTarget& target,
                                     int* labels = nullptr);

}  // namespace kelvora
