/*
 * Draws one page's preview and measures it. It picks the font and cell sizes, finds the text's
 * start from the length alignment, places rows and any code, draws the frame and a bar for each
 * run of left-out characters, then derives the page length and overflow. An automatic length comes
 * from where the content ends; a set length is kept and only checked.
 */
#include "layout/preview_render.h"
#include "document/page_attributes.h"

#include <algorithm>

#include "document/attribute_number.h"
#include "document/label_page.h"
#include "document/length_spec.h"
#include "document/vocabulary.h"
#include "layout/char_metrics.h"
#include "layout/fit_check.h"
#include "layout/label_code_drawing.h"

namespace kelvora {
namespace {

// A fixed font's cell in pixels: the table of the character metrics.
PlacementMetrics FixedMetrics(int code, int dx) {
  const CharMetrics cell = FixedFontCell(code);
  PlacementMetrics m;
  m.w1 = PreviewPx(cell.singleWidth, dx);
  m.w2 = 2 * m.w1;
  m.h = PreviewPx(cell.height, dx);
  return m;
}

// A bar between the cells of a row where characters were left out, before cell `at` (after the
// last one when `at` is the row's length). Rows standing upright (direction 2) read upwards.
DrawnBox DroppedMark(const std::vector<DrawnBox>& cells, int at, bool upright, int gap,
                     const TextPlacement& p) {
  constexpr int kThick = 2;
  const int n = static_cast<int>(cells.size());
  // With no placed cells, the bar stands at the placement's left edge and is at least one pixel
  // tall.
  if (n == 0) return {p.left, p.top, p.left + kThick, std::max(p.bottom, p.top + 1)};
  const DrawnBox& near = cells[static_cast<size_t>(std::min(at, n - 1))];
  if (upright) {
    // Upright rows read upwards, so a bar before a cell lies below it, mid-gap. An index past the
    // last cell puts the bar above the last cell.
    const int y = at < n ? near.bottom + gap / 2 : near.top - gap / 2 - kThick;
    return {near.left, y, near.right, y + kThick};
  }
  // Across the row, the bar is centred in the gap to the left of cell `at`, or to the right of the
  // last cell when `at` is the row's end.
  const int x = at < n ? near.left - gap / 2 - kThick / 2 : near.right + gap / 2 - kThick / 2;
  return {x, near.top, x + kThick, near.bottom};
}

}  // namespace

FontRequest PreviewFontRequest(const PageLayout& page, int dpiX, int dpiY) {
  FontRequest r;
  // A fixed font is sized in pixels from the metrics table; any other font is sized from its
  // descriptor at the vertical resolution.
  if (page.font.fixedFont != 0) {
    const PlacementMetrics m = FixedMetrics(page.font.fixedFont, dpiX);
    r = FixedFontRequest(page.font, page.direction, m.h, m.w1);
  } else {
    r = PageFontRequest(page.font, page.direction, dpiY);
  }
  r.faceName = page.font.faceName.substr(0, 31);  // a logical font holds 31 bytes
  return r;
}

PreviewRender RenderPreviewPage(DrawSurface& canvas, const PageLayout& page, int lengthTenths,
                                int diameterTenths, int dpiX, int dpiY, PrintMode printMode) {
  PreviewRender out;
  canvas.SelectFont(PreviewFontRequest(page, dpiX, dpiY));
  PlacementMetrics m;
  if (page.font.fixedFont != 0) {
    m = FixedMetrics(page.font.fixedFont, dpiX);
  } else {
    // Without a fixed font, cells are measured on the selected font: a single letter and a
    // double-width sample.
    m.w1 = canvas.MeasureText("A").width;
    m.w2 = canvas.MeasureText(gbk::MEASURE_DOUBLE).width;
    m.h = canvas.MeasureText("A").height;
  }
  m.gap = PreviewPx(SpacingGap(page.spacing), dpiX);
  const int matH = PreviewPx(diameterTenths, dpiY);
  const int lenPx = PreviewPx(lengthTenths, dpiX);
  const LengthAlign align = page.length.align;
  // Any alignment other than centre or left is read as automatic length.
  const bool automatic = align != LengthAlign::Centre && align != LengthAlign::Left;
  const FrameShape frame = page.frame;

  // The frame stays on the material and on the page (an automatic page ends at 150 mm).
  const FrameMetrics fm;
  FrameBounds bounds;
  bounds.left = 0;
  bounds.top = 0;
  bounds.bottom = matH - 1;
  // Bounds are inclusive pixel edges, hence the minus one.
  bounds.right = (automatic ? PreviewPx(LAYOUT_AUTO_LENGTH, dpiX) : lenPx) - 1;

  // The code at its real size: printer dots in screen pixels.
  CodeOnSurface code;
  if (page.code) {
    code.code = &*page.code;
    // Code dots are scaled as 300 per inch, so at 96 dpi one dot is 0.32 pixels.
    code.along = dpiX / 300.0;
    code.across = dpiY / 300.0;
  }
  int x0 = 0;
  if (align == LengthAlign::Centre) {
    x0 = CentredStartWithCode(lenPx, m, page.direction, page.rows, page.row1, page.row2, printMode,
                              code);
  } else if (align == LengthAlign::Left) {
    // The margin in millimetres times ten gives tenths, the unit PreviewPx takes here for lengths.
    x0 = PreviewPx(page.length.marginMm * 10, dpiX);
  } else {
    x0 = FrameLeadIn(canvas, page.row1, page.row2, page.rows, page.direction, m, matH, printMode,
                     frame, fm, bounds, code);
  }
  if (x0 < 0) x0 = 0;
  out.x0 = x0;

  RowCells cells;
  // Cells are collected only when characters were left out, since only the bars use them.
  const bool marks = page.dropped > 0;
  const TextPlacement p =
      PlaceLabelContent(canvas, page.row1, page.row2, page.rows, page.direction, m, matH, x0,
                        printMode, code, nullptr, marks ? &cells : nullptr);
  out.placement = p;
  if (marks) {
    const bool upright = page.direction == TextDirection::VerticalHorizontal;
    for (int at : page.droppedAt1) {
      out.droppedMarks.push_back(DroppedMark(cells.row1, at, upright, m.gap, p));
    }
    for (int at : page.droppedAt2) {
      out.droppedMarks.push_back(DroppedMark(cells.row2, at, upright, m.gap, p));
    }
  }
  const DrawnBox& c = p.covered;
  out.frame = DrawLabelFrame(canvas, frame, c.left, c.top, c.right, c.bottom, fm, bounds);

  if (automatic) {
    out.automatic = true;
    const int wc = AutomaticEnd(p, out.frame, fm);
    // Pixels become tenths of a millimetre at 254 per inch: 960 px at 96 dpi gives 2540. The
    // result is then held between 80 and the automatic maximum, and reaching that maximum marks
    // overflow.
    int64_t length = int64_t{wc} * 254 / dpiX;
    if (length < 80) length = 80;
    if (length > LAYOUT_AUTO_LENGTH) {
      length = LAYOUT_AUTO_LENGTH;
      out.overflow = true;
    }
    if (p.ext > matH) out.overflow = true;
    out.lengthTenths = static_cast<int>(length);
    out.contentWidth = std::min(wc, PreviewPx(LAYOUT_AUTO_LENGTH, dpiX));
    out.contentHeight = matH;
    out.pageWidth = PreviewPx(out.lengthTenths, dpiX);
    out.pageHeight = matH;
  } else {
    // Room for the frame's right end after the text.
    const int pad = frame == FrameShape::None                                         ? 0
                    : frame == FrameShape::Square || frame == FrameShape::LeftPointed ? 5
                                                                                      : 6;
    out.lengthTenths = lengthTenths;
    // A set length overflows when the content is taller than the material, or when its end plus
    // the frame's pad passes the page width.
    out.overflow = p.ext > matH || int64_t{pad} + p.xEnd + 1 > lenPx;
    out.contentWidth = out.pageWidth = lenPx;
    out.contentHeight = out.pageHeight = matH;
  }
  return out;
}

}  // namespace kelvora
