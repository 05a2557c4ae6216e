/*
 * Works out and draws the frame round a label's text. MakeOutline turns the text box and
 * FrameMetrics into top and bottom lines held within the bounds, square ends, the lines where a
 * round or pointed end starts, and how far that end may reach. LabelFrameBox reads the outer box
 * from it. DrawLabelFrame strokes the shape between SelectFramePen and RestorePen and returns the
 * same box. FrameLeadIn places the content on a surface that only measures, to learn how far the
 * frame would reach before 0. AutomaticEnd then gives an automatic page's end from the text and
 * frame.
 */
#include "layout/label_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "document/label_page.h"

namespace kelvora {
namespace {

// A high bound below the low one is raised to it, which keeps std::clamp's precondition and yields
// lo.
int Clamp(int64_t v, int64_t lo, int64_t hi) {
  return static_cast<int>(std::clamp(v, lo, std::max(lo, hi)));
}

// The frame's lines and ends for a text box.
struct Outline {
  int top = 0, bottom = 0, half = 0;    // T, B and h = (B - T) / 2
  int squareLeft = 0, squareRight = 0;  // square ends
  int leftLine = 0, rightLine = 0;      // where the straight lines of a round or pointed end stop
  int leftReach = 0, rightReach = 0;    // how far those ends reach beyond them
};

Outline MakeOutline(int x1, int y1, int x2, int y2, const FrameMetrics& fm,
                    const FrameBounds& bounds) {
  Outline o;
  // The box is put in order first, so top never lies below bottom and x2 is never before x1.
  if (y2 < y1) std::swap(y1, y2);
  x2 = std::max(x2, x1);
  const int64_t top = bounds.top, bottom = std::max(bounds.top, bounds.bottom);
  const int64_t left = bounds.left, right = std::max(bounds.left, bounds.right);
  o.top = Clamp(int64_t{y1} - fm.top, top, bottom);
  // The bottom line is clamped from the top line down, so the outline never turns over.
  o.bottom = Clamp(int64_t{y2} + fm.bottom, o.top, bottom);
  o.half = (o.bottom - o.top) / 2;
  o.squareLeft = Clamp(int64_t{x1} - fm.squareLeft, left, right);
  o.squareRight = Clamp(int64_t{x2} + fm.squareRight, left, right);
  o.leftLine = Clamp(int64_t{x1} - fm.side, left, right);
  o.rightLine = Clamp(int64_t{x2} + fm.side, left, right);
  // For example, lines at 10 and 30 give half 10, so reach is min(10, 8) = 8. With leftLine 3 and
  // bound 0, the left end then gets only 3.
  const int reach = std::min(o.half, fm.reach);
  o.leftReach = Clamp(reach, 0, o.leftLine - left);
  o.rightReach = Clamp(reach, 0, right - o.rightLine);
  return o;
}

bool LeftIsSquare(FrameShape frame) {
  return frame == FrameShape::Square || frame == FrameShape::RightPointed;
}
bool RightIsSquare(FrameShape frame) {
  return frame == FrameShape::Square || frame == FrameShape::LeftPointed;
}

// A round end: half an ellipse from the top line to the bottom line, or a straight line when it
// has no room to bulge.
void RoundEnd(DrawSurface& s, int line, int reach, int top, int bottom, bool left) {
  if (reach <= 0) {
    s.MoveTo(line, top);
    s.LineTo(line, bottom);
  } else if (left) {
    // The ellipse's box spans line ± reach between the two lines, so each half bulges reach beyond
    // its line.
    s.Arc(line - reach, top, line + reach, bottom, line, top, line, bottom);
  } else {
    s.Arc(line - reach, top, line + reach, bottom, line, bottom, line, top);
  }
}

// A measuring stand-in: the placement's arithmetic without drawing.
class MeasureOnly : public DrawSurface {
 public:
  explicit MeasureOnly(DrawSurface& s) : s_(s) {}
  void SelectFont(const FontRequest&) override {}
  void DrawText(int, int, std::string_view) override {}
  // Only measuring reaches the real surface, so the placement's arithmetic matches the selected
  // font while nothing is drawn.
  TextExtent MeasureText(std::string_view gbk) override { return s_.MeasureText(gbk); }
  void SelectFramePen() override {}
  void RestorePen() override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Arc(int, int, int, int, int, int, int, int) override {}
  void FillBlack(int, int, int, int) override {}

 private:
  DrawSurface& s_;
};

}  // namespace

FrameMetrics ScaledFrameMetrics(float unitsPerPixel) {
  const FrameMetrics base;
  auto scale = [unitsPerPixel](int v) {
    // Truncated but never below 1: 2 × 0.5 gives 1, and 3 × 0.5 = 1.5 also gives 1.
    return std::max(1, static_cast<int>(static_cast<float>(v) * unitsPerPixel));
  };
  FrameMetrics m;
  m.top = scale(base.top);
  m.bottom = scale(base.bottom);
  m.squareLeft = scale(base.squareLeft);
  m.squareRight = scale(base.squareRight);
  m.side = scale(base.side);
  m.reach = scale(base.reach);
  m.after = scale(base.after);
  return m;
}

FrameBox LabelFrameBox(FrameShape frame, int x1, int y1, int x2, int y2, const FrameMetrics& fm,
                       const FrameBounds& bounds) {
  if (frame == FrameShape::None) return {};
  const Outline o = MakeOutline(x1, y1, x2, y2, fm, bounds);
  FrameBox box;
  box.top = o.top;
  box.bottom = o.bottom;
  // A round or pointed left end begins its reach before the line where its straight lines stop.
  box.left = LeftIsSquare(frame) ? o.squareLeft : o.leftLine - o.leftReach;
  box.right = RightIsSquare(frame) ? o.squareRight : o.rightLine + o.rightReach;
  return box;
}

FrameBox DrawLabelFrame(DrawSurface& s, FrameShape frame, int x1, int y1, int x2, int y2,
                        const FrameMetrics& fm, const FrameBounds& bounds) {
  if (frame == FrameShape::None) return {};
  const Outline o = MakeOutline(x1, y1, x2, y2, fm, bounds);
  const int t = o.top, b = o.bottom, h = o.half;
  const int lc = o.leftLine, rc = o.rightLine;

  s.SelectFramePen();
  switch (frame) {
    case FrameShape::Square:
      s.MoveTo(o.squareLeft, t);
      s.LineTo(o.squareRight, t);
      s.LineTo(o.squareRight, b);
      s.LineTo(o.squareLeft, b);
      s.LineTo(o.squareLeft, t);
      break;
    case FrameShape::Round:
      s.MoveTo(lc, t);
      s.LineTo(rc, t);
      s.MoveTo(lc, b);
      s.LineTo(rc, b);
      RoundEnd(s, lc, o.leftReach, t, b, true);
      RoundEnd(s, rc, o.rightReach, t, b, false);
      break;
    case FrameShape::Pointed:
      s.MoveTo(lc, t);
      s.LineTo(rc, t);
      s.LineTo(rc + o.rightReach, t + h);
      s.LineTo(rc, b);
      s.LineTo(lc, b);
      s.LineTo(lc - o.leftReach, b - h);
      s.LineTo(lc, t);
      break;
    case FrameShape::LeftPointed:
      s.MoveTo(lc, t);
      s.LineTo(o.squareRight, t);
      s.LineTo(o.squareRight, b);
      s.LineTo(lc, b);
      s.LineTo(lc - o.leftReach, b - h);
      s.LineTo(lc, t);
      break;
    case FrameShape::RightPointed:
      s.MoveTo(o.squareLeft, t);
      s.LineTo(rc, t);
      s.LineTo(rc + o.rightReach, t + h);
      s.LineTo(rc, b);
      s.LineTo(o.squareLeft, b);
      s.LineTo(o.squareLeft, t);
      break;
    case FrameShape::None:
      break;
  }
  s.RestorePen();
  // The box is rebuilt from the same inputs, so it matches the outline just drawn.
  return LabelFrameBox(frame, x1, y1, x2, y2, fm, bounds);
}

int FrameLeadIn(DrawSurface& s, const std::string& row1, const std::string& row2, int rows,
                TextDirection direction, const PlacementMetrics& m, int matH, PrintMode printMode,
                FrameShape frame, const FrameMetrics& fm, const FrameBounds& bounds,
                const CodeOnSurface& code) {
  if (frame == FrameShape::None) return 0;
  MeasureOnly measure(s);
  // The content is placed at 0, so any negative left edge of the frame is exactly its overhang.
  const TextPlacement p =
      PlaceLabelContent(measure, row1, row2, rows, direction, m, matH, 0, printMode, code);
  FrameBounds open = bounds;
  // The left bound is opened so the left end is not clamped at the page edge and its full reach is
  // measured.
  open.left = -LAYOUT_FAR;
  const DrawnBox& c = p.covered;
  const FrameBox box = LabelFrameBox(frame, c.left, c.top, c.right, c.bottom, fm, open);
  // For example, a box starting at −13 gives a lead-in of 13; a frame starting at 0 or later gives
  // 0.
  return std::max(0, -box.left);
}

int AutomaticEnd(const TextPlacement& p, const FrameBox& frame, const FrameMetrics& fm) {
  // The exclusive end is one unit past the further of the pen's end and what the glyphs cover. The
  // frame's right edge is inclusive, so one unit and the blank after it are added there.
  int64_t end = int64_t{std::max(p.right, p.covered.right)} + 1;
  if (!frame.Empty()) end = std::max(end, int64_t{frame.right} + 1 + fm.after);
  return static_cast<int>(std::min<int64_t>(end, LAYOUT_FAR));
}

}  // namespace kelvora
