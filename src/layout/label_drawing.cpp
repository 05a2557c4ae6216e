#include "layout/label_drawing.h"

#include <algorithm>
#include <climits>

#include "document/label_page.h"
#include "layout/page_chars.h"

namespace kelvora {
namespace {

int RunOf(const std::string& row, const PlacementMetrics& m, int printMode) {
  const int c = CountChars(row, printMode);
  const int b = static_cast<int>(row.size());
  return (2 * c - b) * m.w1 + (b - c) * m.w2 + (c - 1) * m.gap;
}

// One horizontal row from x0 at y; returns the pen position after it.
int PlaceHorizontalRow(DrawSurface& s, const std::string& row, const PlacementMetrics& m, int y,
                       int x0, int printMode) {
  int x = x0;
  for (size_t i = 0; i < row.size();) {
    std::string_view ch = CharAt(row, i, printMode);
    const int cell = ch.size() == 2 ? m.w2 : m.w1;
    const int w = s.MeasureText(ch).width;
    s.DrawText(x + (cell - w) / 2, y, ch);
    x += cell + m.gap;
    i += ch.size();
  }
  return x;
}

// Column width of a turned row: w1, or 2 × w1 from its first double-byte character on.
int TurnedColumnWidth(const std::string& row, const PlacementMetrics& m, int printMode) {
  for (size_t i = 0; i < row.size();) {
    std::string_view ch = CharAt(row, i, printMode);
    if (ch.size() == 2) return 2 * m.w1;
    i += ch.size();
  }
  return m.w1;
}

struct Column {
  int top = 0;
  int end = 0;  // y after the last character and its gap
};

// One row in direction 2 at x, its characters reversed and stacked downwards.
Column PlaceUprightColumn(DrawSurface& s, const std::string& row, const PlacementMetrics& m,
                          int matH, int x, int printMode) {
  const int wAll = s.MeasureText(row).width;
  const int n = CountChars(row, printMode);
  int y = std::max(0, (matH - (n - 1) * m.gap - wAll) / 2);
  Column col{y, y};
  const std::string reversed = ReverseChars(row, printMode);
  for (size_t i = 0; i < reversed.size();) {
    std::string_view ch = CharAt(reversed, i, printMode);
    y += s.MeasureText(ch).width;
    s.DrawText(x, y, ch);
    y += m.gap;
    i += ch.size();
  }
  col.end = y;
  return col;
}

}  // namespace

int CentredStartOffset(int lenPx, const PlacementMetrics& m, int direction, int rows,
                       const std::string& row1, const std::string& row2, int printMode) {
  switch (direction) {
    case DIR_HORIZONTAL:
      return (lenPx - std::max(RunOf(row1, m, printMode), RunOf(row2, m, printMode))) / 2;
    case DIR_VERTICAL:
      return (lenPx - std::max(CountChars(row1, printMode), CountChars(row2, printMode)) * m.h) /
             2;
    case DIR_VERT_HORZ:
      return (lenPx - (rows == 2 ? 2 : 1) * m.h) / 2;
    default:
      return 0;
  }
}

TextPlacement PlaceLabelText(DrawSurface& s, const std::string& row1, const std::string& row2,
                             int rows, int direction, const PlacementMetrics& m, int matH, int x0,
                             int printMode) {
  TextPlacement p;
  p.left = x0;
  if (direction == DIR_HORIZONTAL) {
    if (rows == 2) {
      const int y = std::max(0, (matH - 2 * m.h) / 2);
      const int e1 = PlaceHorizontalRow(s, row1, m, y, x0, printMode);
      const int e2 = PlaceHorizontalRow(s, row2, m, y + m.h, x0, printMode);
      p.xEnd = std::max(e1, e2);
      p.top = y;
      p.bottom = y + 2 * m.h;
      p.ext = 2 * m.h;
    } else {
      const int y = std::max(0, (matH - m.h) / 2);
      p.xEnd = PlaceHorizontalRow(s, row1, m, y, x0, printMode);
      p.top = y;
      p.bottom = y + m.h;
      p.ext = m.h;
    }
    p.right = p.xEnd - m.gap;
  } else if (direction == DIR_VERTICAL) {
    if (rows == 2) {
      const int l = (matH - m.gap) / 2;
      int x = x0;
      int largest = INT_MIN;
      int top = INT_MAX;
      for (size_t i = 0; i < row1.size();) {
        std::string_view ch = CharAt(row1, i, printMode);
        const int w = s.MeasureText(ch).width;
        const int y1 = std::max(0, l - (m.w1 - w) / 2);
        s.DrawText(x, y1, ch);
        largest = std::max(largest, y1);
        top = std::min(top, y1 - w);
        x += m.h;
        i += ch.size();
      }
      const int pen1 = x;
      const int b = (largest == INT_MIN || largest == 0) ? l : largest;
      p.top = top == INT_MAX ? matH : top;
      x = x0;
      int bottom = INT_MIN;
      for (size_t i = 0; i < row2.size();) {
        std::string_view ch = CharAt(row2, i, printMode);
        const int w = s.MeasureText(ch).width;
        const int y2 = std::max(0, b - (m.w1 - w) / 2 + m.gap + m.w1);
        s.DrawText(x, y2, ch);
        bottom = std::max(bottom, y2);
        x += m.h;
        i += ch.size();
      }
      const int c1 = TurnedColumnWidth(row1, m, printMode);
      const int c2 = TurnedColumnWidth(row2, m, printMode);
      p.ext = matH - (matH - c1 - c2 - m.gap) / 2;
      p.bottom = row2.empty() ? p.ext : bottom;
      p.xEnd = p.right = std::max(pen1, x);
    } else {
      int c = m.w1;
      int x = x0;
      for (size_t i = 0; i < row1.size();) {
        std::string_view ch = CharAt(row1, i, printMode);
        if (ch.size() == 2) c = 2 * m.w1;
        const int w = s.MeasureText(ch).width;
        const int t = std::max(0, (matH - c) / 2);
        s.DrawText(x, t + c - (c - w) / 2, ch);
        x += m.h;
        i += ch.size();
      }
      p.xEnd = p.right = x;
      p.top = (matH - c) / 2;
      p.bottom = p.top + c;
      p.ext = c;
    }
  } else if (direction == DIR_VERT_HORZ) {
    if (rows == 2) {
      const Column a = PlaceUprightColumn(s, row1, m, matH, x0, printMode);
      const Column b = PlaceUprightColumn(s, row2, m, matH, x0 + m.h, printMode);
      p.top = std::min(a.top, b.top);
      p.ext = std::max(a.end, b.end);
      p.bottom = std::max(a.end - m.gap, b.end - m.gap);
      p.right = p.xEnd = x0 + 2 * m.h;
    } else {
      const Column a = PlaceUprightColumn(s, row1, m, matH, x0, printMode);
      p.top = a.top;
      p.ext = a.end;
      p.bottom = a.end - m.gap;
      p.right = p.xEnd = x0 + m.h;
    }
  }
  return p;
}

void DrawLabelFrame(DrawSurface& s, int frame, int x1, int y1, int x2, int y2) {
  if (frame < FRAME_SQUARE || frame > FRAME_RIGHT_POINTED) return;
  const int t = std::max(y1 - 3, 0);
  const int b = y2 + 2;
  const int h = (b - t) / 2;
  const int squareLeft = std::max(x1 - 5, 0);
  const int squareRight = x2 + 4;
  int lc = std::max(x1, 0);
  int rc = x2;
  if (h > 6) {
    lc = x1 + h - 6;
    rc = x2 - h + 6;
  }

  s.SelectFramePen();
  switch (frame) {
    case FRAME_SQUARE:
      s.MoveTo(squareLeft, t);
      s.LineTo(squareRight, t);
      s.LineTo(squareRight, b);
      s.LineTo(squareLeft, b);
      s.LineTo(squareLeft, t);
      break;
    case FRAME_ROUND:
      s.MoveTo(lc, t);
      s.LineTo(rc, t);
      s.MoveTo(lc, b);
      s.LineTo(rc, b);
      s.Arc(lc - h, t, lc + h, b, lc, t, lc, b);
      s.Arc(rc - h, t, rc + h, b, rc, b, rc, t);
      break;
    case FRAME_POINTED:
      s.MoveTo(lc, t);
      s.LineTo(rc, t);
      s.LineTo(rc + h, t + h);
      s.LineTo(rc, b);
      s.LineTo(lc, b);
      s.LineTo(lc - h, b - h);
      s.LineTo(lc, t);
      break;
    case FRAME_LEFT_POINTED:
      s.MoveTo(lc, t);
      s.LineTo(squareRight, t);
      s.LineTo(squareRight, b);
      s.LineTo(lc, b);
      s.LineTo(lc - h, b - h);
      s.LineTo(lc, t);
      break;
    case FRAME_RIGHT_POINTED:
      s.MoveTo(squareLeft, t);
      s.LineTo(rc, t);
      s.LineTo(rc + h, t + h);
      s.LineTo(rc, b);
      s.LineTo(squareLeft, b);
      s.LineTo(squareLeft, t);
      break;
  }
  s.RestorePen();
}

}  // namespace kelvora
