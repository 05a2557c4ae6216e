#include "printer/page_labels.h"

#include <algorithm>

#include "print/job/graphic_page_data.h"
#include "print/job/raster_block.h"
#include "print/job/raster_dots.h"
#include "print/stream/printer_commands.h"

namespace kelvora {
namespace {

// A label's length in dots, as the program holds it: 8 mm (94 dots) to 150 mm (1771 dots).
constexpr int kMinLabelDots = 94;
constexpr int kMaxLabelDots = 1771;
// The longest piece a long picture is cut into: the most whole column groups a label holds.
constexpr int kPieceDots = kMaxLabelDots / 8 * 8;

// Columns [first, first + count) of the picture as the one-bit image the raster packer reads:
// `groups` x 8 columns, one more white row than the picture (the packer leaves the last row
// out), a set bit white.
std::vector<uint8_t> OneBitRows(const InkImage& p, int first, int count, int groups, int& stride) {
  stride = OneBitStride(groups * 8);
  std::vector<uint8_t> image(static_cast<size_t>(stride) * static_cast<size_t>(p.rows + 1), 0xFF);
  for (int r = 0; r < p.rows; ++r) {
    uint8_t* row = image.data() + static_cast<size_t>(r) * static_cast<size_t>(stride);
    for (int c = 0; c < std::min(count, groups * 8); ++c) {
      if (p.Ink(first + c, r)) row[c / 8] &= static_cast<uint8_t>(~(0x80u >> (c % 8)));
    }
  }
  return image;
}

bool ColumnHasInk(const InkImage& p, int column) {
  for (int r = 0; r < p.rows; ++r) {
    if (p.Ink(column, r)) return true;
  }
  return false;
}

}  // namespace

InkImage LabelFromPageLines(int width, int height, const std::vector<uint8_t>& ink) {
  InkImage label;
  label.columns = height;
  label.rows = width;
  label.ink.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const int column = height - 1 - y;
    for (int x = 0; x < width; ++x) {
      if (ink[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0) {
        label.ink[static_cast<size_t>(x) * static_cast<size_t>(height) +
                  static_cast<size_t>(column)] = 1;
      }
    }
  }
  return label;
}

const uint8_t (&DitherMatrix())[16][16] {
  // The recursive Bayer matrix, spread over 0..254 so that white (255) is never ink.
  static const auto matrix = [] {
    struct M {
      uint8_t v[16][16];
    } m{};
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        int rank = 0;
        for (int bit = 0; bit < 4; ++bit) {
          const int xb = (x >> bit) & 1, yb = (y >> bit) & 1;
          rank |= ((xb ^ yb) << (2 * (3 - bit) + 1)) | (yb << (2 * (3 - bit)));
        }
        m.v[y][x] = static_cast<uint8_t>(rank * 255 / 256);
      }
    }
    return m;
  }();
  return matrix.v;
}

bool IsInk(uint8_t grey, int x, int y, Halftone halftone) {
  if (halftone == Halftone::Threshold) return grey < 128;
  return grey <= DitherMatrix()[y & 15][x & 15];
}

int MaterialDots(int tenths) { return (tenths * 300 + 253) / 254; }

namespace {

// The material's dots that lie under the head: [first, last].
void PrintableRange(int materialDots, int& first, int& last) {
  const int top = BandTop(materialDots);
  first = std::max(top, 0);
  last = std::min(top + materialDots - 1, PRINT_HEAD_DOTS - 1);
}

}  // namespace

int PrintableDots(int materialDots) {
  int first = 0, last = 0;
  PrintableRange(materialDots, first, last);
  return last - first + 1;
}

int PictureTop(int rows, int materialDots) {
  const int centred = BandTop(rows);
  if (materialDots <= 0) return centred;
  int first = 0, last = 0;
  PrintableRange(materialDots, first, last);
  const int count = last - first + 1;
  if (rows > count) return first + (count - rows) / 2;
  return std::clamp(centred, first, last + 1 - rows);
}

std::vector<std::string> LabelColumnGroups(const InkImage& picture, bool automaticLength, int top) {
  int first = 0, end = picture.columns;
  if (automaticLength) {
    while (first < end && !ColumnHasInk(picture, first)) ++first;
    while (end > first && !ColumnHasInk(picture, end - 1)) --end;
  }
  std::vector<std::string> labels;
  do {
    const int count = std::min(end - first, kPieceDots);
    int length = automaticLength ? (count + 7) / 8 * 8 : count;
    length = std::clamp(length, kMinLabelDots, kMaxLabelDots);
    const int groups = length / 8;
    int stride = 0;
    const std::vector<uint8_t> image = OneBitRows(picture, first, count, groups, stride);
    labels.push_back(PackColumnGroups(image.data(), stride, picture.rows + 1, groups, top));
    first += count;
  } while (first < end);
  return labels;
}

Sent SendPictureLabels(CommandSink& sink, const InkImage& picture, bool automaticLength,
                       const LabelTarget& target, int* labels) {
  if (labels != nullptr) *labels = 0;
  const int top = PictureTop(picture.rows, target.materialDots);
  for (const std::string& groups : LabelColumnGroups(picture, automaticLength, top)) {
    for (int count : RepeatBatches(target.copies)) {
      if (SendRasterBlock(sink, target.material, target.diameter, count, groups) != Sent::Written) {
        return Sent::Stop;
      }
    }
    if (labels != nullptr) ++*labels;
  }
  return Sent::Written;
}

}  // namespace kelvora
