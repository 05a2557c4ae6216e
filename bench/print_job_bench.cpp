// Building the printer's data: a graphic-mode label (drawing, one bit per pixel, raster bytes)
// against the time its bytes take over the port, and a text-mode job of many pages.
#include <benchmark/benchmark.h>

#include "document/page_store.h"
#include "layout/page_text.h"
#include "platform/gbk.h"
#include "print/job/graphic_page_data.h"
#include "print/job/print_job.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_raster_canvas.h"

namespace kelvora {
namespace {

// The port's speed the graphic goal is set against: 150 KB/s.
constexpr double kPortBytesPerSecond = 150e3;

// Takes every buffer at once and only counts.
class CountingSink : public CommandSink {
 public:
  bool IsCancelled() const override { return false; }
  Sent SendBuffer(std::string_view framed) override {
    bytes += framed.size();
    return Sent::Written;
  }
  size_t bytes = 0;
};

// Answers every question with its default and shows nothing.
class QuietDialog : public JobDialog {
 public:
  MsgAnswer Message(const MessageRequest& r) override { return r.defaultButton; }
  void ShowFields(const JobFields&) override {}
  void SetProgressRange(int) override {}
  void SetProgressPos(int) override {}
  FontReplaceAnswer AskReplacementFont() override { return {}; }
};

// args: label length in mm, characters of content.
void BM_GraphicLabel(benchmark::State& state) {
  EnsureGuiApplication();
  const int lengthMm = static_cast<int>(state.range(0));
  const size_t chars = static_cast<size_t>(state.range(1));
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] =
      std::string("CABLE-0123-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789-ABCD").substr(0, chars);
  page[PageColumn::Length] = Utf8ToGbk("居中," + std::to_string(lengthMm));
  page[PageColumn::Frame] = Utf8ToGbk("圆框");
  PrintSettings settings;
  settings.printMode = PrintMode::Graphic;

  auto canvas = QtRasterCanvas::Create(PRINT_CANVAS_WIDTH, PrintCanvasHeight({96, 96}));
  CountingSink sink;
  QuietDialog dialog;
  GraphicLabelRenderer renderer(*canvas, sink, dialog, {96, 96});
  renderer.SetFormat(MakePrintFormat(page, settings));
  const std::string row1 = page[PageColumn::Content];
  for (auto _ : state) {
    if (renderer.RenderGraphicLabel(row1, "") != Sent::Written) state.SkipWithError("label failed");
  }
  const double bytesPerLabel = static_cast<double>(sink.bytes) / state.iterations();
  state.counters["bytes"] = bytesPerLabel;
  state.counters["goal_ms"] = bytesPerLabel / kPortBytesPerSecond * 1000 / 50;
  state.counters["groups"] = renderer.Last().groups;
}
BENCHMARK(BM_GraphicLabel)->Args({30, 10})->Args({150, 48})->Unit(benchmark::kMicrosecond);

void BM_TextStream(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  PageStore store;
  std::vector<LabelPage> pages;
  for (int i = 0; i < count; ++i) {
    LabelPage p = LabelPage::NewPage();
    p[PageColumn::Number] = PageNumberText(i);
    p[PageColumn::Content] = "CABLE-" + std::to_string(100000 + i) + "-\\A10120";
    pages.push_back(std::move(p));
  }
  store.InsertPages(0, std::move(pages), false);
  PrintSettings settings;
  settings.printMode = PrintMode::Text;
  QuietDialog dialog;
  size_t bytes = 0;
  for (auto _ : state) {
    CountingSink sink;
    PrintJob job(store, settings, sink, dialog);
    if (job.Run() != Sent::Written) state.SkipWithError("job failed");
    bytes = sink.bytes;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TextStream)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
