/*
 * Lays out a page's one or two rows of characters on a DrawSurface in one of three directions:
 * horizontal rows, vertical (turned characters advancing along the strip), or vertical-horizontal
 * (each row a turned column read downward in reverse). Each character is measured and drawn on its
 * own. A Cover gathers every cell and glyph, so the returned TextPlacement holds both the nominal
 * box and what was actually covered, and optional RowCells receive each character's cell. Sums are
 * made in 64 bits and narrowed through Held within ±LAYOUT_FAR. CentredStartOffset works out the
 * same lengths without drawing, so a page can be centred before it is placed.
 */
#include "layout/label_drawing.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "document/label_page.h"
#include "layout/page_chars.h"

namespace kelvora {
namespace {

// Narrows a 64-bit position to int only after holding it within ±LAYOUT_FAR.
int Held(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -LAYOUT_FAR, LAYOUT_FAR)); }

// Length of a horizontal row: with c characters in b bytes, each one or two bytes long, b - c are
// double-byte and 2c - b single-byte, plus c - 1 gaps; "AB" and one double-byte character give b
// 4, c 3, so 2·w1 + w2 + 2·gap.
int64_t RunOf(const std::string& row, const PlacementMetrics& m, PrintMode printMode) {
  const int64_t c = CountChars(row, printMode);
  const int64_t b = static_cast<int64_t>(row.size());
  return (2 * c - b) * m.w1 + (b - c) * m.w2 + (c - 1) * m.gap;
}

// The union of what the characters cover.
class Cover {
 public:
  void Add(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    left_ = std::min(left_, left);
    top_ = std::min(top_, top);
    right_ = std::max(right_, right);
    bottom_ = std::max(bottom_, bottom);
  }
  // The covered box, or `box` when nothing was drawn.
  DrawnBox Or(const DrawnBox& box) const {
    // The starting edges are inverted, so right_ < left_ holds only until the first Add.
    if (right_ < left_) return box;
    return {Held(left_), Held(top_), Held(right_), Held(bottom_)};
  }

 private:
  int64_t left_ = INT64_MAX, top_ = INT64_MAX, right_ = INT64_MIN, bottom_ = INT64_MIN;
};

// Where a character's cell goes, when the caller asked.
void Note(std::vector<DrawnBox>* cells, int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (cells != nullptr) cells->push_back({Held(left), Held(top), Held(right), Held(bottom)});
}

// The glyph's offset across its cell: a glyph lower than the cell sits in its middle.
int64_t Across(int cellHeight, const TextExtent& e) { return (cellHeight - e.height) / 2; }

// One horizontal row from x0 at y; returns the pen position after it.
int64_t PlaceHorizontalRow(DrawSurface& s, const std::string& row, const PlacementMetrics& m, int y,
                           int64_t x0, PrintMode printMode, Cover& cover,
                           std::vector<DrawnBox>* cells) {
  int64_t x = x0;
  for (size_t i = 0; i < row.size();) {
    std::string_view ch = CharAt(row, i, printMode);
    const int cell = ch.size() == 2 ? m.w2 : m.w1;
    const TextExtent e = s.MeasureText(ch);
    // The glyph is centred in its cell along the strip, w1 or w2 wide by its byte count.
    const int64_t gx = x + (cell - e.width) / 2;
    const int64_t gy = y + Across(m.h, e);
    s.DrawText(Held(gx), Held(gy), ch);
    // Both the cell and the glyph go into the cover, because a glyph wider or higher than its cell
    // reaches beyond it.
    cover.Add(x, y, x + cell, int64_t{y} + m.h);
    Note(cells, x, y, x + cell, int64_t{y} + m.h);
    cover.Add(gx, gy, gx + e.width, gy + e.height);
    // The pen moves past the cell and its gap, so the returned end includes a trailing gap that
    // PlaceLabelText removes for `right`.
    x = std::min<int64_t>(x + cell + m.gap, LAYOUT_FAR);
    i += ch.size();
  }
  return x;
}

// Column width of a turned row: w1, or 2 × w1 from its first double-byte character on.
int TurnedColumnWidth(const std::string& row, const PlacementMetrics& m, PrintMode printMode) {
  for (size_t i = 0; i < row.size();) {
    std::string_view ch = CharAt(row, i, printMode);
    // A single double-byte character anywhere makes the whole column 2·w1 wide.
    if (ch.size() == 2) return Held(2 * int64_t{m.w1});
    i += ch.size();
  }
  return m.w1;
}

// A turned character at pen x with its reference point at y: it covers x..x+H along the strip
// (its glyph centred there) and y-w..y across.
void PlaceTurned(DrawSurface& s, std::string_view ch, const TextExtent& e,
                 const PlacementMetrics& m, int64_t x, int64_t y, Cover& cover) {
  // Turned, the glyph's height lies along the strip, so it is centred in h along, while across it
  // covers only its width above y.
  s.DrawText(Held(x + Across(m.h, e)), Held(y), ch);
  cover.Add(x, y - e.width, x + m.h, y);
}

struct Column {
  int64_t top = 0;
  int64_t end = 0;  // y after the last character and its gap
};

// One row in direction 2 at x, its characters reversed and stacked downwards.
Column PlaceUprightColumn(DrawSurface& s, const std::string& row, const PlacementMetrics& m,
                          int matH, int64_t x, PrintMode printMode, Cover& cover,
                          std::vector<DrawnBox>* cells) {
  // The characters are drawn one by one, so the row is as long as their widths together.
  int64_t wAll = 0;
  for (size_t i = 0; i < row.size();) {
    std::string_view ch = CharAt(row, i, printMode);
    wAll += s.MeasureText(ch).width;
    i += ch.size();
  }
  const int64_t n = CountChars(row, printMode);
  // The column is centred across the material: matH 100, three characters 20 wide and gap 5 give
  // (100 − 10 − 60) / 2 = 15; a longer column starts at 0.
  int64_t y = std::max<int64_t>(0, (matH - (n - 1) * m.gap - wAll) / 2);
  Column col{y, y};
  const std::string reversed = ReverseChars(row, printMode);
  const size_t first = cells != nullptr ? cells->size() : 0;
  for (size_t i = 0; i < reversed.size();) {
    std::string_view ch = CharAt(reversed, i, printMode);
    const TextExtent e = s.MeasureText(ch);
    // The reference point is the character's lower end, so y moves past its width before it is
    // drawn.
    y = std::min<int64_t>(y + e.width, LAYOUT_FAR);
    PlaceTurned(s, ch, e, m, x, y, cover);
    Note(cells, x, y - e.width, x + m.h, y);
    y = std::min<int64_t>(y + m.gap, LAYOUT_FAR);
    i += ch.size();
  }
  // Drawn from the last character down; noted in the order of the row.
  if (cells != nullptr) std::reverse(cells->begin() + static_cast<ptrdiff_t>(first), cells->end());
  // The end includes the last gap; the callers subtract m.gap for the bottom.
  col.end = y;
  return col;
}

}  // namespace

int CentredStartOffset(int lenPx, const PlacementMetrics& m, TextDirection direction, int rows,
                       const std::string& row1, const std::string& row2, PrintMode printMode) {
  // Horizontal uses the longer row's run; vertical uses h per character of the longer row;
  // vertical-horizontal uses one h-wide column per row. Any other direction starts at 0.
  switch (direction) {
    case TextDirection::Horizontal:
      return Held((lenPx - std::max(RunOf(row1, m, printMode), RunOf(row2, m, printMode))) / 2);
    case TextDirection::Vertical:
      return Held(
          (lenPx -
           int64_t{std::max(CountChars(row1, printMode), CountChars(row2, printMode))} * m.h) /
          2);
    case TextDirection::VerticalHorizontal:
      return Held((lenPx - int64_t{rows == 2 ? 2 : 1} * m.h) / 2);
    default:
      return 0;
  }
}

TextPlacement PlaceLabelText(DrawSurface& s, const std::string& row1, const std::string& row2,
                             int rows, TextDirection direction, const PlacementMetrics& m, int matH,
                             int x0, PrintMode printMode, RowCells* cells) {
  std::vector<DrawnBox>* cells1 = cells != nullptr ? &cells->row1 : nullptr;
  std::vector<DrawnBox>* cells2 = cells != nullptr ? &cells->row2 : nullptr;
  TextPlacement p;
  Cover cover;
  p.left = x0;
  if (direction == TextDirection::Horizontal) {
    if (rows == 2) {
      // The two rows form a block 2·h high, centred across and held at 0, with the second row h
      // below the first.
      const int y = Held(std::max<int64_t>(0, (matH - 2 * int64_t{m.h}) / 2));
      const int64_t e1 = PlaceHorizontalRow(s, row1, m, y, x0, printMode, cover, cells1);
      const int64_t e2 =
          PlaceHorizontalRow(s, row2, m, Held(int64_t{y} + m.h), x0, printMode, cover, cells2);
      p.xEnd = Held(std::max(e1, e2));
      p.top = y;
      p.bottom = Held(y + 2 * int64_t{m.h});
      p.ext = Held(2 * int64_t{m.h});
    } else {
      const int y = Held(std::max<int64_t>(0, (int64_t{matH} - m.h) / 2));
      p.xEnd = Held(PlaceHorizontalRow(s, row1, m, y, x0, printMode, cover, cells1));
      p.top = y;
      p.bottom = Held(int64_t{y} + m.h);
      p.ext = m.h;
    }
    // `right` drops the trailing gap from the pen's end.
    p.right = Held(int64_t{p.xEnd} - m.gap);
  } else if (direction == TextDirection::Vertical) {
    if (rows == 2) {
      // Row 1's turned characters end near the line l, just above the middle: matH 100 and gap 4
      // give l = 48. A glyph narrower than w1 moves up by half the difference.
      const int64_t l = (int64_t{matH} - m.gap) / 2;
      int64_t x = x0;
      int64_t largest = INT64_MIN;
      int64_t top = INT64_MAX;
      for (size_t i = 0; i < row1.size();) {
        std::string_view ch = CharAt(row1, i, printMode);
        const TextExtent e = s.MeasureText(ch);
        const int64_t y1 = std::max<int64_t>(0, l - (int64_t{m.w1} - e.width) / 2);
        PlaceTurned(s, ch, e, m, x, y1, cover);
        Note(cells1, x, y1 - e.width, x + m.h, y1);
        largest = std::max(largest, y1);
        top = std::min(top, y1 - e.width);
        x = std::min<int64_t>(x + m.h, LAYOUT_FAR);
        i += ch.size();
      }
      const int64_t pen1 = x;
      // Row 2 hangs from row 1's lowest reference point, one w1 column and a gap further down.
      // When row 1 is empty, or its points were all held at 0, it hangs from l.
      const int64_t b = (largest == INT64_MIN || largest == 0) ? l : largest;
      p.top = top == INT64_MAX ? matH : Held(top);
      x = x0;
      int64_t bottom = INT64_MIN;
      for (size_t i = 0; i < row2.size();) {
        std::string_view ch = CharAt(row2, i, printMode);
        const TextExtent e = s.MeasureText(ch);
        const int64_t y2 = std::max<int64_t>(0, b - (int64_t{m.w1} - e.width) / 2 + m.gap + m.w1);
        PlaceTurned(s, ch, e, m, x, y2, cover);
        Note(cells2, x, y2 - e.width, x + m.h, y2);
        bottom = std::max(bottom, y2);
        x = std::min<int64_t>(x + m.h, LAYOUT_FAR);
        i += ch.size();
      }
      const int64_t c1 = TurnedColumnWidth(row1, m, printMode);
      const int64_t c2 = TurnedColumnWidth(row2, m, printMode);
      // Extent is matH less half of what the two columns and gap leave: matH 100, c1 = c2 = 20 and
      // gap 4 give 100 − 28 = 72.
      p.ext = Held(matH - (matH - c1 - c2 - m.gap) / 2);
      // An empty row 2 leaves the bottom at the extent.
      p.bottom = row2.empty() ? p.ext : Held(bottom);
      p.xEnd = p.right = Held(std::max(pen1, x));
    } else {
      int c = m.w1;
      int64_t x = x0;
      for (size_t i = 0; i < row1.size();) {
        std::string_view ch = CharAt(row1, i, printMode);
        // The column widens to 2·w1 from the first double-byte character on. Earlier characters
        // stay centred in the narrower column that held when they were drawn.
        if (ch.size() == 2) c = Held(2 * int64_t{m.w1});
        const TextExtent e = s.MeasureText(ch);
        const int64_t t = std::max<int64_t>(0, (int64_t{matH} - c) / 2);
        // The reference point centres the glyph across the current column: c 20, width 14 and t 40
        // give 57.
        PlaceTurned(s, ch, e, m, x, t + c - (int64_t{c} - e.width) / 2, cover);
        cover.Add(x, t, x + m.h, t + c);
        Note(cells1, x, t, x + m.h, t + c);
        x = std::min<int64_t>(x + m.h, LAYOUT_FAR);
        i += ch.size();
      }
      p.xEnd = p.right = Held(x);
      // The box uses the final column width, whatever the earlier characters used.
      p.top = Held((int64_t{matH} - c) / 2);
      p.bottom = Held(int64_t{p.top} + c);
      p.ext = c;
    }
  } else if (direction == TextDirection::VerticalHorizontal) {
    if (rows == 2) {
      const Column a = PlaceUprightColumn(s, row1, m, matH, x0, printMode, cover, cells1);
      // The second column stands one character height further along the strip.
      const Column b =
          PlaceUprightColumn(s, row2, m, matH, int64_t{x0} + m.h, printMode, cover, cells2);
      p.top = Held(std::min(a.top, b.top));
      p.ext = Held(std::max(a.end, b.end));
      p.bottom = Held(std::max(a.end - m.gap, b.end - m.gap));
      p.right = p.xEnd = Held(x0 + 2 * int64_t{m.h});
    } else {
      const Column a = PlaceUprightColumn(s, row1, m, matH, x0, printMode, cover, cells1);
      p.top = Held(a.top);
      p.ext = Held(a.end);
      p.bottom = Held(a.end - m.gap);
      p.right = p.xEnd = Held(int64_t{x0} + m.h);
    }
  }
  // With nothing drawn, the covered box is the nominal one.
  p.covered = cover.Or({p.left, p.top, p.right, p.bottom});
  return p;
}

}  // namespace kelvora
