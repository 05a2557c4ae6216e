// Graphic-mode page data: every label of a page is drawn into the print canvas at 300 dots per
// inch, turned into the head's dot columns and sent as a raster block. The drawing is the
// preview's (CentredStartOffset, PlaceLabelText, DrawLabelFrame); only the units are dots.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/font_descriptor.h"
#include "document/label_page.h"
#include "document/length_spec.h"
#include "document/page_attributes.h"
#include "document/page_ref.h"
#include "document/print_settings.h"
#include "layout/label_code.h"
#include "layout/label_code_drawing.h"
#include "layout/label_drawing.h"
#include "layout/label_frame.h"
#include "platform/prompt.h"
#include "print/job/job_dialog.h"
#include "print/job/raster_canvas.h"
#include "print/stream/data_stream.h"

namespace kelvora {

inline constexpr int PRINT_DPI = 300;
inline constexpr int PRINT_CANVAS_WIDTH = 1889;  // 160 mm
// Tenths of a millimetre to inches, in single precision as every conversion to dots uses it.
inline constexpr float TENTHS_TO_INCH = 0.0039370079f;

// A page's columns read for drawing, and the print settings it is printed with.
struct PrintFormat {
  int rows = 1;
  TextDirection direction = TextDirection::Horizontal;
  FrameShape frame = FrameShape::None;
  CharSpacing spacing = CharSpacing::Narrow;
  LengthAlign align = LengthAlign::Auto;
  int length = 1500;  // tenths of a millimetre; 150 mm for an automatic length
  int margin = 20;    // tenths of a millimetre
  int repeat = 1;     // 0..100
  int fixedFont = 0;  // 20, 21, 30, 31, 60, 61 for a fixed font
  FontDescriptor font;
  int material = 0;
  int diameter = 0;
  int diameterTenths = 0;
};

// The page's LabelFormat in the units of the drawing.
PrintFormat MakePrintFormat(const PageRef& page, const PrintSettings& settings);

// The screen resolution the view recorded; font sizes and every length go through it.
struct ScreenDpi {
  int x = 96;
  int y = 96;
};

// Height of the print canvas: 153 dots (13 mm) when both resolutions are equal.
int PrintCanvasHeight(ScreenDpi dpi);

// The label's quantities in dots, before any text is measured.
struct LabelDots {
  float scale = 1;    // f = 300 / dpiX
  int fillWidth = 0;  // the part of the canvas cleared for a label
  int fillHeight = 0;
  int matH = 0;     // M: material width across the tape
  int pageLen = 0;  // P: page length
  int gap = 0;      // S: spacing
  int fixedW1 = 0;  // a fixed font's single width and height (0 without a fixed font)
  int fixedH = 0;
};
LabelDots ComputeLabelDots(const PrintFormat& format, ScreenDpi dpi);

// Start offset X0 along the tape of a centred label (through CentredStartOffset, the code
// centred with the text) or a left-aligned one, raised to 0. An automatic length gives 0 here:
// its text starts after the frame's left end (FrameLeadIn).
int LabelStartOffset(const PrintFormat& format, const LabelDots& dots, const PlacementMetrics& m,
                     const std::string& row1, const std::string& row2, ScreenDpi dpi,
                     const CodeOnSurface& code = CodeOnSurface{});

// Length L of the label in dots. A fixed length is the page's; an automatic one ends where the
// drawing ends (`drawingEnd`, AutomaticEnd), rounded up to whole column groups so that no drawn
// column is left out. Held between 8 mm and 150 mm.
int LabelLengthDots(const PrintFormat& format, const LabelDots& dots, int drawingEnd);

// The part of the canvas that is sent, where a frame must stay: the image rows that reach the
// head and the columns of the longest label the page may give.
FrameBounds LabelFrameBounds(const PrintFormat& format, const LabelDots& dots);

// The page font at the printer's resolution: a fixed font fills its cell; a screen font is its
// point size on the screen scaled by 300 / dpiX, held within what a label can show.
FontRequest LabelFontRequest(const PrintFormat& format, const LabelDots& dots, ScreenDpi dpi);

// What the last label drew and sent: for the tools and tests.
struct RenderedLabel {
  PlacementMetrics metrics;
  TextPlacement placement;  // text and code
  DrawnBox code;            // the code's box, quiet zones included (empty without one)
  FrameBox frame;
  int length = 0;            // L
  int rows = 0;              // h: image rows read
  int stride = 0;            // bytes per image row
  int groups = 0;            // C
  int top = 0;               // T
  std::string columnGroups;  // C x 128 bytes
};

// Draws labels of the current format into the job's canvas and sends their raster blocks.
class GraphicLabelRenderer {
 public:
  GraphicLabelRenderer(RasterCanvas& canvas, CommandSink& sink, Prompt& prompt, ScreenDpi dpi);

  void SetFormat(const PrintFormat& format) { format_ = format; }
  const PrintFormat& Format() const { return format_; }
  // Told the labels of every raster block once the block is sent whole.
  void SetLabelsSentHook(std::function<void(int labels)> hook) { labelsSent_ = std::move(hook); }

  // Draws one label with its two rows (and its code beside them, when given) and sends a raster
  // block per repeat batch (nothing for a repeat count of 0). Stop when a command failed, or
  // there was no memory for the picture ("申请不到足够的内存,打印无法继续进行!" is shown first).
  [[nodiscard]] Sent RenderGraphicLabel(const std::string& row1, const std::string& row2,
                                        const LabelCode* code = nullptr);

  const RenderedLabel& Last() const { return last_; }

 private:
  RasterCanvas& canvas_;
  CommandSink& sink_;
  Prompt& prompt_;
  const ScreenDpi dpi_;
  PrintFormat format_;
  std::vector<uint8_t> image_;
  RenderedLabel last_;
  std::function<void(int)> labelsSent_;
};

// The page step of a graphic job: the page's format, then one label per value of its sequence
// (copy index 0, 1, ...); from the second label on the dialog's sequence field shows the label's
// number. A page's code is made for each label; one that cannot be is told, naming the page
// (`fields.pageNumber`) and the label, and stops the job.
[[nodiscard]] Sent SendGraphicPage(const PageRef& page, const PrintSettings& settings,
                                   GraphicLabelRenderer& renderer, JobDialog& dialog,
                                   JobFields& fields);

// The labels a page prints: one per value of its sequence, each its repeat count times (none for
// a repeat count of 0).
int64_t GraphicPageLabels(const PageRef& page);

}  // namespace kelvora
