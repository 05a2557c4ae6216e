/*
 * Draws a label's code as filled runs of dark modules and fits it beside the text.
 * PlaceLabelContent places the text first, shifted along by the code's width when the code comes
 * before it. It then puts the code at x0 or after the text's end, centres it across the material,
 * and widens the returned placement to cover both. CentredStartWithCode centres text and code
 * together by giving CentredStartOffset a page shortened by the code's width. CodeOnSurface turns
 * the code's dot sizes into surface units by scaling with along and across and flooring.
 */
#include "layout/label_code_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kelvora {
namespace {

// Each edge is converted from its own dot position, so neighbouring modules share an edge exactly:
// at perDot 1.5, dots 0, 3 and 6 become units 0, 4 and 9.
int Units(int64_t dots, double perDot) {
  return static_cast<int>(
      std::clamp<double>(std::floor(static_cast<double>(dots) * perDot), -LAYOUT_FAR, LAYOUT_FAR));
}

bool NoText(const std::string& row1, const std::string& row2) {
  return row1.empty() && row2.empty();
}

}  // namespace

int CodeOnSurface::Width() const { return code ? Units(code->WidthDots(), along) : 0; }
int CodeOnSurface::Height() const { return code ? Units(code->HeightDots(), across) : 0; }

void DrawLabelCode(DrawSurface& s, const CodeOnSurface& c, int left, int top) {
  if (c.code == nullptr) return;
  const LabelCode& code = *c.code;
  const CodeSymbol& sym = code.symbol;
  const int n = code.module;
  // Quiet zones in dots, in 64 bits so that modules times n cannot overflow before scaling.
  const int64_t qx = int64_t{code.QuietAlong()} * n, qy = int64_t{code.QuietAcross()} * n;
  const int rows = code.RowsDrawn();
  // A linear code has one row of bars, drawn the height of its bars.
  const bool bars = sym.rows == 1 && rows != 1;
  for (int r = 0; r < rows; ++r) {
    const int y0 = top + Units(qy + int64_t{r} * n, c.across);
    const int y1 = top + Units(qy + int64_t{r + 1} * n, c.across);
    // Every drawn row of a linear code repeats row 0; other symbols draw their own rows.
    const int row = bars ? 0 : r;
    // Stops a symbol that is not linear from reading past its last row.
    if (row >= sym.rows) break;
    // Runs of dark modules, one fill each.
    for (int x = 0; x < sym.columns;) {
      if (!sym.Dark(x, row)) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < sym.columns && sym.Dark(end, row)) ++end;
      // One fill per run spans from the run's first module edge to the edge after its last, so a
      // run of three 4-dot modules at x = 2 fills dots qx+8 to qx+20.
      const int x0 = left + Units(qx + int64_t{x} * n, c.along);
      const int x1 = left + Units(qx + int64_t{end} * n, c.along);
      s.FillBlack(x0, y0, x1, y1);
      x = end;
    }
  }
}

TextPlacement PlaceLabelContent(DrawSurface& s, const std::string& row1, const std::string& row2,
                                int rows, TextDirection direction, const PlacementMetrics& m,
                                int matH, int x0, PrintMode printMode, const CodeOnSurface& code,
                                DrawnBox* codeBox, RowCells* cells) {
  if (code.code == nullptr) {
    return PlaceLabelText(s, row1, row2, rows, direction, m, matH, x0, printMode, cells);
  }
  const int cw = code.Width(), ch = code.Height();
  // Centred across the material, e.g. matH 100 and ch 60 give 20; a code higher than the material
  // starts at 0.
  const int top = std::max(0, (matH - ch) / 2);
  const bool text = !NoText(row1, row2);
  TextPlacement p;
  int codeLeft = x0;
  if (text) {
    // A code before the text pushes the text along by its width; x0 + cw is capped at LAYOUT_FAR.
    const int textX =
        code.code->before ? static_cast<int>(std::min<int64_t>(int64_t{x0} + cw, LAYOUT_FAR)) : x0;
    p = PlaceLabelText(s, row1, row2, rows, direction, m, matH, textX, printMode, cells);
    // The code starts at the further of the pen's end and what the glyphs cover, so an overhanging
    // glyph is not drawn over.
    if (!code.code->before) codeLeft = std::max(p.right, p.covered.right);
  }
  const DrawnBox box{codeLeft, top,
                     static_cast<int>(std::min<int64_t>(int64_t{codeLeft} + cw, LAYOUT_FAR)),
                     top + ch};
  DrawLabelCode(s, code, box.left, box.top);
  if (codeBox != nullptr) *codeBox = box;
  // Without text, the placement is the code's box alone, both as box and as what is covered.
  if (!text) {
    p.left = box.left;
    p.top = box.top;
    p.right = p.xEnd = box.right;
    p.bottom = p.ext = box.bottom;
    p.covered = box;
    return p;
  }
  // With text, every edge and end is widened to take in the code's box.
  p.left = std::min(p.left, box.left);
  p.top = std::min(p.top, box.top);
  p.right = std::max(p.right, box.right);
  p.bottom = std::max(p.bottom, box.bottom);
  p.xEnd = std::max(p.xEnd, box.right);
  p.ext = std::max(p.ext, box.bottom);
  p.covered.left = std::min(p.covered.left, box.left);
  p.covered.top = std::min(p.covered.top, box.top);
  p.covered.right = std::max(p.covered.right, box.right);
  p.covered.bottom = std::max(p.covered.bottom, box.bottom);
  return p;
}

int CentredStartWithCode(int lenPx, const PlacementMetrics& m, TextDirection direction, int rows,
                         const std::string& row1, const std::string& row2, PrintMode printMode,
                         const CodeOnSurface& code) {
  if (code.code == nullptr) {
    return CentredStartOffset(lenPx, m, direction, rows, row1, row2, printMode);
  }
  const int cw = code.Width();
  // The code alone is centred: lenPx 200 and cw 60 give 70.
  if (NoText(row1, row2)) return (lenPx - cw) / 2;
  // Text and code are centred as one by centring the text on a page shortened by the code's width.
  return CentredStartOffset(static_cast<int>(std::max<int64_t>(int64_t{lenPx} - cw, -LAYOUT_FAR)),
                            m, direction, rows, row1, row2, printMode);
}

}  // namespace kelvora
