// The preview's drawing of a page at its real size on the screen: the page font in pixels, the
// metrics, the start position, the drawing itself, the length an automatic page takes and whether
// the page overflows its material or its length.
#pragma once

#include "layout/label_drawing.h"
#include "layout/page_layout.h"
#include "platform/draw_surface.h"

namespace kelvora {

// t tenths of a millimetre in pixels at d pixels per inch, truncated.
inline int PreviewPx(int tenths, int dpi) { return tenths * dpi / 254; }

// The page font of a preview record: a fixed font is as high as its single-byte advance.
FontRequest PreviewFontRequest(const PageLayout& page, int dpiX, int dpiY);

struct PreviewRender {
  int lengthTenths = 8;  // the page length in force after drawing (automatic: derived)
  int contentWidth = 0;  // the drawn part of the canvas
  int contentHeight = 0;
  int pageWidth = 0;     // the page on the strip
  int pageHeight = 0;
  bool overflow = false;
  bool automatic = false;
  TextPlacement placement;
  int x0 = 0;
};

// Draws `page` onto `canvas` (already white, px(1600) × px(130)) for a material `diameterTenths`
// wide. `lengthTenths` is the page length from the record (ignored for an automatic page).
PreviewRender RenderPreviewPage(DrawSurface& canvas, const PageLayout& page, int lengthTenths,
                                int diameterTenths, int dpiX, int dpiY, int printMode);

}  // namespace kelvora
