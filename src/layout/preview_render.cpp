#include "layout/preview_render.h"

#include <cmath>

#include "document/label_page.h"
#include "document/vocabulary.h"
#include "layout/attribute_number.h"
#include "layout/length_spec.h"

namespace kelvora {
namespace {

// Character height in inches of each fixed font: its single-byte advance.
double FixedFontInches(int code) {
  switch (code) {
    case 20: return 0.039375;
    case 21: return 0.07875;
    case 30: return 0.0590625;
    case 31: return 0.118125;
    case 60: return 0.118125;
    case 61: return 0.23625;
    default: return 0.07875;
  }
}

PlacementMetrics FixedMetrics(int code, int dx) {
  int w1 = 20, h = 20;
  switch (code) {
    case 20: w1 = 10; h = 20; break;
    case 30: w1 = 15; h = 30; break;
    case 31: w1 = 30; h = 30; break;
    case 60: w1 = 30; h = 60; break;
    case 61: w1 = 60; h = 60; break;
    default: break;
  }
  PlacementMetrics m;
  m.w1 = PreviewPx(w1, dx);
  m.w2 = 2 * m.w1;
  m.h = PreviewPx(h, dx);
  return m;
}

}  // namespace

FontRequest PreviewFontRequest(const PageLayout& page, int dpiX, int dpiY) {
  FontRequest r;
  r.faceName = page.m_font.m_strFaceName.substr(0, 31);  // a logical font holds 31 bytes
  r.charSet = page.m_font.m_nCharSet;
  r.pixelHeight = page.m_font.m_nFixedFont != 0
                      ? static_cast<int>(std::trunc(dpiX * FixedFontInches(page.m_font.m_nFixedFont)))
                      : MulDiv(page.m_font.m_nPointSize, dpiY, 72);
  r.bold = page.m_font.m_bBold;
  r.italic = page.m_font.m_bItalic;
  r.underline = page.m_font.m_bUnderline;
  r.strikeOut = page.m_font.m_bStrikeOut;
  r.escapement = (page.m_nDirection == 1 || page.m_nDirection == 2) ? 900 : 0;
  return r;
}

PreviewRender RenderPreviewPage(DrawSurface& canvas, const PageLayout& page, int lengthTenths,
                                int diameterTenths, int dpiX, int dpiY, int printMode) {
  PreviewRender out;
  canvas.SelectFont(PreviewFontRequest(page, dpiX, dpiY));
  PlacementMetrics m;
  if (page.m_font.m_nFixedFont != 0) {
    m = FixedMetrics(page.m_font.m_nFixedFont, dpiX);
  } else {
    m.w1 = canvas.MeasureText("A").width;
    m.w2 = canvas.MeasureText(gbk::MEASURE_DOUBLE).width;
    m.h = canvas.MeasureText("A").height;
  }
  m.gap = page.m_nSpacing == 1 ? PreviewPx(5, dpiX) : page.m_nSpacing == 2 ? PreviewPx(10, dpiX) : 0;
  const int matH = PreviewPx(diameterTenths, dpiY);
  const int lenPx = PreviewPx(lengthTenths, dpiX);
  const int align = page.m_length.m_nAlign;
  const int frame = page.m_nFrame;

  int x0 = 0;
  if (align == LENGTH_CENTRE) {
    x0 = CentredStartOffset(lenPx, m, page.m_nDirection, page.m_nRows, page.m_strRow1,
                            page.m_strRow2, printMode);
  } else if (align == LENGTH_LEFT) {
    x0 = PreviewPx(page.m_length.m_nMarginMm * 10, dpiX);
  } else {
    // Room for the frame's left end.
    x0 = (frame == 1 || frame == 5) ? 5 : (frame >= 2 && frame <= 4) ? 6 : 0;
  }
  if (x0 < 0) x0 = 0;
  out.x0 = x0;

  const TextPlacement p = PlaceLabelText(canvas, page.m_strRow1, page.m_strRow2, page.m_nRows,
                                         page.m_nDirection, m, matH, x0, printMode);
  out.placement = p;
  DrawLabelFrame(canvas, frame, x0, p.top, p.right, p.bottom);
  const int pad = (frame == 1 || frame == 4) ? 5 : (frame == 2 || frame == 3 || frame == 5) ? 6 : 0;

  if (align == LENGTH_AUTO || (align != LENGTH_CENTRE && align != LENGTH_LEFT)) {
    out.automatic = true;
    const int wc = p.right + pad + 1;
    int length = wc * 254 / dpiX;
    if (length < 80) length = 80;
    if (length > 1500) {
      length = 1500;
      out.overflow = true;
    }
    if (p.ext > matH) out.overflow = true;
    out.lengthTenths = length;
    out.contentWidth = wc;
    out.contentHeight = matH;
    out.pageWidth = PreviewPx(length, dpiX);
    out.pageHeight = matH;
  } else {
    out.lengthTenths = lengthTenths;
    out.overflow = p.ext > matH || pad + p.xEnd + 1 > lenPx;
    out.contentWidth = out.pageWidth = lenPx;
    out.contentHeight = out.pageHeight = matH;
  }
  return out;
}

}  // namespace kelvora
