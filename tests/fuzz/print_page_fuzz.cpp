// A page from a file, a paste or the build command drawn and sent as the print job does it: the
// preview's drawing at the screen's resolution, the graphic job's labels in printer dots (sizes
// from a file must neither overflow nor run away), and the text job's commands. Whatever the
// page, the stream sent decodes without an error.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "document/material_table.h"
#include "fuzz_support.h"
#include "layout/page_layout.h"
#include "layout/preview_render.h"
#include "print/job/graphic_page_data.h"
#include "print/job/text_page_data.h"
#include "print/stream/stream_decoder.h"

using namespace kelvora;

namespace {

int64_t Abs(int v) { return v < 0 ? -int64_t{v} : v; }

// A surface and canvas that measure like a platform with fonts (widths grow with the size,
// heights turn negative for very large fonts as Qt's do) and draw nothing: every call is O(1),
// so only the drawing code's own loops take time.
class CountingCanvas : public RasterCanvas, public DrawSurface {
 public:
  CountingCanvas(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  DrawSurface& BeginLabel(int, int) override { return *this; }
  bool ReadOneBit(int width, int rows, int stride, uint8_t* out) override {
    FUZZ_CHECK(width >= 0 && rows >= 0 && stride >= (width + 7) / 8);
    std::fill(out, out + static_cast<size_t>(stride) * static_cast<size_t>(rows), uint8_t{0xFF});
    return true;
  }
  void SelectFont(const FontRequest& f) override { font_ = f; }
  void DrawText(int, int, std::string_view) override { ++calls; }
  TextExtent MeasureText(std::string_view gbk) override {
    const int64_t px = Abs(font_.pixelHeight);
    const int64_t w = static_cast<int64_t>(gbk.size()) * (px / 2 + 1);
    return {static_cast<int>(std::min<int64_t>(w, INT_MAX)),
            px >= 18000 ? -16384 : static_cast<int>(px)};
  }
  void SelectFramePen() override {}
  void RestorePen() override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override { ++calls; }
  void Arc(int, int, int, int, int, int, int, int) override { ++calls; }
  long calls = 0;

 private:
  int width_;
  int height_;
  FontRequest font_;
};

class CheckingSink : public CommandSink {
 public:
  bool IsCancelled() const override { return false; }
  Sent SendBuffer(std::string_view framed) override {
    FUZZ_CHECK(!framed.empty() && framed.size() <= STREAM_BUFFER_SIZE);
    bytes.append(framed);
    return Sent::Written;
  }
  std::string bytes;
};

class QuietJobDialog : public JobDialog {
 public:
  MsgAnswer Message(const MessageRequest& r) override {
    return r.buttons == MsgButtons::Ok || r.buttons == MsgButtons::OkCancel ? MsgAnswer::Ok
                                                                            : MsgAnswer::Yes;
  }
  void ShowFields(const JobFields&) override {}
  void SetProgressRange(int) override {}
  void SetProgressPos(int) override {}
  FontReplaceAnswer AskReplacementFont() override { return {FontReplaceButton::ReplaceAll, 3}; }
};

void CheckDecodes(const std::string& stream) {
  for (const DecodedCommand& c : DecodeStream(stream)) {
    FUZZ_CHECK(c.kind != DecodedCommand::Kind::Error);
  }
}

}  // namespace

// Input: switches (material, diameter, screen resolution), then the page's content, font, rows,
// direction, frame, spacing, length and repeat, separated by zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> f = fuzz::Fields(fuzz::Bytes(data, size), 9);
  const uint8_t switches = f[0].empty() ? 0 : static_cast<uint8_t>(f[0][0]);
  LabelPage page;
  for (int c = PageColumn::Content; c <= PageColumn::Repeat; ++c) page[c] = std::string(f[c]);
  PrintSettings settings;
  settings.material = static_cast<signed char>(f[0].size() > 1 ? f[0][1] : 0);
  settings.diameter = static_cast<signed char>(f[0].size() > 2 ? f[0][2] : 5);
  settings.diameterTenths = DiameterTenths(settings.material, settings.diameter);
  const int dpi = 72 + 24 * (switches % 4);

  // The preview, in both modes.
  for (PrintMode mode : {PrintMode::Graphic, PrintMode::Text}) {
    const PageLayout layout = MakePageLayout(page, mode);
    CountingCanvas screen(PreviewPx(1600, dpi), PreviewPx(130, dpi));
    const PreviewRender r = RenderPreviewPage(screen, layout, layout.length.lengthMm * 10,
                                              settings.diameterTenths, dpi, dpi, mode);
    FUZZ_CHECK(r.lengthTenths >= 0);
  }

  // A graphic job's labels.
  settings.printMode = PrintMode::Graphic;
  const ScreenDpi screenDpi{dpi, dpi};
  CountingCanvas canvas(PRINT_CANVAS_WIDTH, PrintCanvasHeight(screenDpi));
  CheckingSink graphic;
  QuietJobDialog dialog;
  GraphicLabelRenderer renderer(canvas, graphic, dialog, screenDpi);
  JobFields fields = InitialJobFields(settings);
  FUZZ_CHECK(SendGraphicPage(page, settings, renderer, dialog, fields) == Sent::Written);
  CheckDecodes(graphic.bytes);

  // A text job's commands.
  CheckingSink text;
  FontReplacementMemory memory;
  (void)SendTextPage(page, memory, text, dialog);
  CheckDecodes(text.bytes);
  return 0;
}
