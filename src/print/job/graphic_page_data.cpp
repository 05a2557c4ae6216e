/*
 * Prepares and sends graphic-mode labels. A page's format is copied into a PrintFormat and
 * converted into print dot sizes from the screen resolution. Each label's rows, code and frame are
 * drawn on a raster canvas, read back as a one-bit image, packed into column groups and sent once
 * per repeat batch. SendGraphicPage splits the page into labels, builds each label's code, and
 * renders each label in turn, stopping on the first failure.
 */
#include "print/job/graphic_page_data.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "document/page_attributes.h"
#include "document/vocabulary.h"
#include "layout/char_metrics.h"
#include "layout/page_text.h"
#include "platform/messages.h"
#include "print/job/raster_block.h"
#include "print/job/raster_dots.h"

namespace kelvora {
namespace {

// ⌊⌊dpiX × tenths / 254⌋ × f⌋: through whole screen pixels, as the drawing has always done.
int ScreenTenthsToDots(int tenths, int dpiX, float f) {
  // Integer division runs first, so the value is truncated to whole screen pixels before scaling:
  // tenths 20 at dpiX 96 gives 1920 / 254 = 7, and with f = 3.125 the result is 21.
  return static_cast<int>(static_cast<float>(dpiX * tenths / 254) * f);
}

// Zero or negative resolutions become 96, so every later division by dpi.x or dpi.y has a positive
// divisor.
ScreenDpi Sane(ScreenDpi dpi) { return {dpi.x > 0 ? dpi.x : 96, dpi.y > 0 ? dpi.y : 96}; }

}  // namespace

PrintFormat MakePrintFormat(const PageRef& page, const PrintSettings& settings) {
  const LabelFormat& format = page.Format();
  PrintFormat f;
  f.rows = format.rows;
  f.direction = format.direction;
  f.frame = format.frame;
  f.spacing = format.spacing;
  const LengthSpec& length = format.length;
  f.align = length.align;
  // An automatic length works with 1500 tenths while drawing; LabelLengthDots later replaces it
  // with the drawn end.
  f.length = length.align == LengthAlign::Auto ? 1500 : length.lengthMm * 10;
  f.margin = length.marginMm * 10;
  f.repeat = format.repeat;
  f.font = format.font.descriptor;
  f.fixedFont = format.font.printer ? format.font.printer->Code() : 0;
  f.material = settings.material;
  f.diameter = settings.diameter;
  f.diameterTenths = settings.diameterTenths;
  return f;
}

int PrintCanvasHeight(ScreenDpi dpi) {
  dpi = Sane(dpi);
  return static_cast<int>(39000LL * dpi.y / (254LL * dpi.x));
}

LabelDots ComputeLabelDots(const PrintFormat& format, ScreenDpi dpi) {
  dpi = Sane(dpi);
  LabelDots d;
  const float f = static_cast<float>(PRINT_DPI) / static_cast<float>(dpi.x);
  d.scale = f;
  // Since dpi.x × f equals PRINT_DPI, the fill width depends only on the print resolution, up to
  // float rounding, while the fill height still follows dpi.y.
  d.fillWidth = static_cast<int>(static_cast<float>(dpi.x) * f * 160 / 25.4f);
  d.fillHeight = static_cast<int>(static_cast<float>(dpi.y) * f * 13 / 25.4f);
  // A diameter outside the table comes as it is; it is held to what can be drawn.
  const float matH =
      static_cast<float>(static_cast<int64_t>(format.diameterTenths) * dpi.y) * f * TENTHS_TO_INCH;
  // Negative products clamp to 0 and large ones to LAYOUT_FAR, so the int cast stays in range.
  d.matH = static_cast<int>(std::clamp(matH, 0.0f, static_cast<float>(LAYOUT_FAR)));
  const float pageLen =
      static_cast<float>(static_cast<int64_t>(format.length) * dpi.x) * f * TENTHS_TO_INCH;
  d.pageLen = static_cast<int>(std::clamp(pageLen, 0.0f, static_cast<float>(LAYOUT_FAR)));
  d.gap = ScreenTenthsToDots(SpacingGap(format.spacing), dpi.x, f);
  if (format.fixedFont != 0) {
    const CharMetrics cell = FixedFontCell(format.fixedFont);
    d.fixedW1 = ScreenTenthsToDots(cell.singleWidth, dpi.x, f);
    d.fixedH = ScreenTenthsToDots(cell.height, dpi.x, f);
  }
  return d;
}

int LabelStartOffset(const PrintFormat& format, const LabelDots& dots, const PlacementMetrics& m,
                     const std::string& row1, const std::string& row2, ScreenDpi dpi,
                     const CodeOnSurface& code) {
  dpi = Sane(dpi);
  int x0 = 0;
  // Centre asks the layout for a start that centres the content in the page length, Left uses the
  // margin, and any other alignment starts at 0; a negative centred start is raised to 0.
  if (format.align == LengthAlign::Centre) {
    x0 = CentredStartWithCode(dots.pageLen, m, format.direction, format.rows, row1, row2,
                              PrintMode::Graphic, code);
  } else if (format.align == LengthAlign::Left) {
    x0 = ScreenTenthsToDots(format.margin, dpi.x, dots.scale);
  }
  return std::max(x0, 0);
}

int LabelLengthDots(const PrintFormat& format, const LabelDots& dots, int drawingEnd) {
  // For an automatic label, a drawing end of 1001 becomes 1008, the next multiple of 8; a negative
  // end counts as 0.
  int64_t length = dots.pageLen;
  if (format.align == LengthAlign::Auto) {
    // Whole column groups: the raster takes ⌊L / 8⌋ of them.
    length = (std::max<int64_t>(drawingEnd, 0) + 7) / 8 * 8;
  }
  // 8 mm and 150 mm at 300 dpi.
  constexpr float kShortest = PRINT_DPI * 8 / 25.4f;
  constexpr float kLongest = PRINT_DPI * 150 / 25.4f;
  if (static_cast<float>(length) < kShortest) length = static_cast<int>(kShortest);
  if (static_cast<float>(length) > kLongest) length = static_cast<int>(kLongest);
  return static_cast<int>(length);
}

FrameBounds LabelFrameBounds(const PrintFormat& format, const LabelDots& dots) {
  const int rows = std::clamp(dots.matH, 0, PRINT_HEAD_DOTS);
  FrameBounds b;
  SentImageRows(rows, BandTop(rows), b.top, b.bottom);
  // Passing LAYOUT_FAR as the drawing end gives the largest length the label could take, so the
  // frame bounds cover the longest automatic label before anything is drawn.
  const int longest = LabelLengthDots(format, dots, LAYOUT_FAR);
  b.left = 0;
  // The right edge is the last column of the groups the raster sends: with 200 groups it is 1599.
  b.right = 8 * std::min(longest / 8, OneBitStride(dots.pageLen)) - 1;
  return b;
}

FontRequest LabelFontRequest(const PrintFormat& format, const LabelDots& dots, ScreenDpi dpi) {
  dpi = Sane(dpi);
  if (format.fixedFont != 0) {
    return FixedFontRequest(format.font, format.direction, dots.fixedH, dots.fixedW1);
  }
  FontRequest font = PageFontRequest(format.font, format.direction, dpi.y);
  const int64_t limit = MaxGlyphPixels(PRINT_DPI);
  // The screen font height is rescaled from screen pixels to print dots in 64 bits and held within
  // ±MaxGlyphPixels, keeping the height's sign.
  font.pixelHeight =
      static_cast<int>(std::clamp(int64_t{PRINT_DPI} * font.pixelHeight / dpi.x, -limit, limit));
  return font;
}

GraphicLabelRenderer::GraphicLabelRenderer(RasterCanvas& canvas, CommandSink& sink, Prompt& prompt,
                                           ScreenDpi dpi)
    : canvas_(canvas), sink_(sink), prompt_(prompt), dpi_(Sane(dpi)) {}

// Uses the format from the last SetFormat call; last_ is reset here so that after the call it
// describes only this label.
Sent GraphicLabelRenderer::RenderGraphicLabel(const std::string& row1, const std::string& row2,
                                              const LabelCode* labelCode) {
  const PrintFormat& fmt = format_;
  const LabelDots dots = ComputeLabelDots(fmt, dpi_);
  DrawSurface& surface = canvas_.BeginLabel(dots.fillWidth, dots.fillHeight);

  surface.SelectFont(LabelFontRequest(fmt, dots, dpi_));

  RenderedLabel& out = last_;
  out = RenderedLabel{};
  PlacementMetrics& m = out.metrics;
  // A printer font has fixed cells whose double width is twice the single; a screen font is
  // measured on the surface with "A" and gbk::MEASURE_DOUBLE.
  if (fmt.fixedFont != 0) {
    m.w1 = dots.fixedW1;
    m.w2 = 2 * dots.fixedW1;
    m.h = dots.fixedH;
  } else {
    const TextExtent a = surface.MeasureText("A");
    m.w1 = a.width;
    m.w2 = surface.MeasureText(gbk::MEASURE_DOUBLE).width;
    m.h = a.height;
  }
  m.gap = dots.gap;

  // The frame's lengths are lengths on the material, as on the screen.
  const FrameMetrics fm = ScaledFrameMetrics(dots.scale);
  const FrameBounds bounds = LabelFrameBounds(fmt, dots);
  // The code in dots, one unit each: a module is N × N dots.
  const CodeOnSurface code{labelCode, 1, 1};
  // An automatic length lets the frame lead-in decide where the content starts; fixed lengths use
  // the alignment offset.
  const int x0 = fmt.align == LengthAlign::Auto
                     ? FrameLeadIn(surface, row1, row2, fmt.rows, fmt.direction, m, dots.matH,
                                   PrintMode::Graphic, fmt.frame, fm, bounds, code)
                     : LabelStartOffset(fmt, dots, m, row1, row2, dpi_, code);
  out.placement = PlaceLabelContent(surface, row1, row2, fmt.rows, fmt.direction, m, dots.matH, x0,
                                    PrintMode::Graphic, code, &out.code);
  const DrawnBox& c = out.placement.covered;
  out.frame = DrawLabelFrame(surface, fmt.frame, c.left, c.top, c.right, c.bottom, fm, bounds);

  out.length = LabelLengthDots(fmt, dots, AutomaticEnd(out.placement, out.frame, fm));
  out.rows = std::clamp(dots.matH, 0, PRINT_HEAD_DOTS);
  out.stride = OneBitStride(dots.pageLen);
  out.groups = std::min(out.length / 8, out.stride);
  out.top = BandTop(out.rows);

  bool haveImage = false;
  try {
    // Two bytes of slack follow the image; an allocation failure is treated like a failed read: it
    // warns about memory and stops the job.
    image_.assign(static_cast<size_t>(out.stride) * static_cast<size_t>(out.rows) + 2, 0);
    // Only the columns the raster takes are read.
    haveImage = canvas_.ReadOneBit(std::min(dots.pageLen, out.groups * 8), out.rows, out.stride,
                                   image_.data());
  } catch (const std::bad_alloc&) {
    haveImage = false;
  }
  if (!haveImage) {
    prompt_.Warn(Text(Msg::NoRenderMemory));
    return Sent::Stop;
  }
  out.columnGroups = PackColumnGroups(image_.data(), out.stride, out.rows, out.groups, out.top);

  // Each repeat batch sends the same packed columns with its own count; the labelsSent_ callback,
  // when set, is told each count after that batch is written.
  for (int count : RepeatBatches(fmt.repeat)) {
    if (SendRasterBlock(sink_, fmt.material, fmt.diameter, count, out.columnGroups) !=
        Sent::Written) {
      return Sent::Stop;
    }
    if (labelsSent_) labelsSent_(count);
  }
  return Sent::Written;
}

int64_t GraphicPageLabels(const PageRef& page) {
  const int repeat = page.Format().repeat;
  // No repeat means no labels; otherwise a page whose split yields fewer than one label still
  // counts as one, times the repeat.
  if (repeat <= 0) return 0;
  std::string row1 = page[PageColumn::Content];
  std::string row2;
  const int labels = SplitPageRows(row1, row2, page.Format().rows, 0, false,
                                   TextRules{PrintMode::Graphic, false}, nullptr);
  return int64_t{std::max(labels, 1)} * repeat;
}

Sent SendGraphicPage(const PageRef& page, const PrintSettings& settings,
                     GraphicLabelRenderer& renderer, JobDialog& dialog, JobFields& fields) {
  renderer.SetFormat(MakePrintFormat(page, settings));
  const int rows = renderer.Format().rows;
  const TextRules rules{PrintMode::Graphic, false};
  std::string row1 = page[PageColumn::Content];
  std::string row2;
  // Splitting for label 0 both prepares the first label's rows and returns how many labels the
  // page holds.
  const int labels = SplitPageRows(row1, row2, rows, 0, false, rules, nullptr);

  // The cursor comes back however the page ends.
  struct WaitCursor {
    JobDialog& dialog;
    explicit WaitCursor(JobDialog& d) : dialog(d) { dialog.SetWaitCursor(true); }
    ~WaitCursor() { dialog.SetWaitCursor(false); }
  } wait(dialog);

  // The code of label k, or the job stops with the reason.
  const std::optional<PageCode> pageCode =
      FindPageCode(page[PageColumn::Content], PrintMode::Graphic);
  std::optional<LabelCode> code;
  // Without a page code, labels print without one and code stays empty; a refused code warns with
  // the page number and the 1-based label number, then stops the page.
  auto makeCode = [&](int k) {
    if (!pageCode) return true;
    MadeCode made = MakeLabelCode(*pageCode, k);
    if (!made.code) {
      dialog.Warn(
          Format(Msg::CodeRefusedOnLabel, fields.pageNumber.c_str(), k + 1, made.refusal.c_str()));
      return false;
    }
    code = std::move(made.code);
    return true;
  };

  if (!makeCode(0) ||
      renderer.RenderGraphicLabel(row1, row2, code ? &*code : nullptr) != Sent::Written) {
    return Sent::Stop;
  }
  for (int k = 1; k < labels; ++k) {
    fields.sequenceNumber = k + 1;
    dialog.ShowFields(fields);
    // row1 and row2 go back to the page text and empty before each split, exactly as for the first
    // label.
    row1 = page[PageColumn::Content];
    row2.clear();
    SplitPageRows(row1, row2, rows, k, false, rules, nullptr);
    if (!makeCode(k) ||
        renderer.RenderGraphicLabel(row1, row2, code ? &*code : nullptr) != Sent::Written) {
      return Sent::Stop;
    }
  }
  return Sent::Written;
}

}  // namespace kelvora
