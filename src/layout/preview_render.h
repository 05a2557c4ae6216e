// The preview's drawing of a page at its real size on the screen: the page font in pixels, the
// metrics, the start position, the drawing itself, the length an automatic page takes and whether
// the page overflows its material or its length.
#pragma once

#include <cstdint>
#include <vector>

#include "document/print_settings.h"
#include "layout/label_drawing.h"
#include "layout/label_frame.h"
#include "layout/page_layout.h"
#include "platform/draw_surface.h"

namespace kelvora {

// t tenths of a millimetre in pixels at d pixels per inch, truncated.
inline int PreviewPx(int tenths, int dpi) {
  return static_cast<int>(static_cast<int64_t>(tenths) * dpi / 254);
}

// The page font of a preview record: a fixed font fills its cell (the table's height in
// pixels, no glyph wider than its single-byte advance); a screen font is its point size.
FontRequest PreviewFontRequest(const PageLayout& page, int dpiX, int dpiY);

struct PreviewRender {
  int lengthTenths = 8;  // the page length in force after drawing (automatic: derived)
  int contentWidth = 0;  // the drawn part of the canvas
  int contentHeight = 0;
  int pageWidth = 0;  // the page on the strip
  int pageHeight = 0;
  bool overflow = false;
  bool automatic = false;
  TextPlacement placement;
  FrameBox frame;
  int x0 = 0;
  // Text mode: where characters the printer leaves out stood, one bar each between the
  // characters printed, to be drawn in a colour of their own (the canvas is black on white).
  std::vector<DrawnBox> droppedMarks;
};

// Draws `page` onto `canvas` (already white, px(1600) × px(130)) for a material `diameterTenths`
// wide. `lengthTenths` is the page length from the record (ignored for an automatic page).
PreviewRender RenderPreviewPage(DrawSurface& canvas, const PageLayout& page, int lengthTenths,
                                int diameterTenths, int dpiX, int dpiY, PrintMode printMode);

}  // namespace kelvora
