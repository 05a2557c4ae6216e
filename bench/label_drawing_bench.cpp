// Drawing a label: what a frame adds to a printed label, and pages whose sizes come from a file
// far beyond what the head can print (a huge point size, a long content) through the fit check,
// the preview and the print canvas.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "label_fixtures.h"
#include "layout/fit_check.h"
#include "layout/page_layout.h"
#include "layout/preview_render.h"
#include "platform/gbk.h"
#include "print/job/graphic_page_data.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_draw_surface.h"
#include "qtplatform/qt_fonts.h"
#include "qtplatform/qt_raster_canvas.h"

namespace kelvora {
namespace {

using bench::NullSink;
using bench::QuietPrompt;
using bench::Tube;

void RenderLabels(benchmark::State& state, const LabelPage& page) {
  EnsureGuiApplication();
  auto canvas = QtRasterCanvas::Create(PRINT_CANVAS_WIDTH, PrintCanvasHeight({96, 96}));
  NullSink sink;
  QuietPrompt prompt;
  GraphicLabelRenderer renderer(*canvas, sink, prompt, {96, 96});
  renderer.SetFormat(MakePrintFormat(page, Tube()));
  const std::string row1 = page[PageColumn::Content];
  for (auto _ : state) {
    if (renderer.RenderGraphicLabel(row1, "") != Sent::Written) state.SkipWithError("label failed");
  }
  state.counters["groups"] = renderer.Last().groups;
}

// arg: frame 0 (none) .. 5. A 30 mm centred label of ten 3 mm characters on a 6.5 mm tube.
void BM_FramedLabel(benchmark::State& state) {
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] = "CABLE-0123";
  page[PageColumn::Length] = Utf8ToGbk("居中,30");
  page[PageColumn::Frame] = FrameText(FrameOfCode(static_cast<int>(state.range(0))));
  RenderLabels(state, page);
}
BENCHMARK(BM_FramedLabel)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// A page of N × "W" in a 15 600 pt font with a square frame, as a file may hold it.
LabelPage HugePage(size_t chars) {
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] = std::string(chars, 'W');
  page[PageColumn::Font] = "0,Arial,15600,n,n,n,n";
  page[PageColumn::Frame] = FrameText(FrameShape::Square);
  return page;
}

void BM_HugeFontFitCheck(benchmark::State& state) {
  EnsureGuiApplication();
  QtFontMetrics fonts;
  const LabelPage page = HugePage(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // A new source each time: the font is measured, not taken from the cache.
    CharMetricsSource metrics(&fonts, 96, 96);
    std::string cut;
    benchmark::DoNotOptimize(CheckPageFits(page, PageColumn::Content, page[PageColumn::Content],
                                           PrintMode::Graphic, metrics, &cut));
  }
}
BENCHMARK(BM_HugeFontFitCheck)->Arg(1000)->Arg(65535)->Unit(benchmark::kMillisecond);

void BM_HugeFontPreview(benchmark::State& state) {
  EnsureGuiApplication();
  const PageLayout layout =
      MakePageLayout(HugePage(static_cast<size_t>(state.range(0))), PrintMode::Graphic);
  QImage canvas(PreviewPx(1600, 96), PreviewPx(130, 96), QImage::Format_RGB32);
  for (auto _ : state) {
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QtDrawSurface surface(painter);
    benchmark::DoNotOptimize(
        RenderPreviewPage(surface, layout, 1500, 65, 96, 96, PrintMode::Graphic));
  }
}
BENCHMARK(BM_HugeFontPreview)->Arg(1000)->Arg(65535)->Unit(benchmark::kMillisecond);

void BM_HugeFontLabel(benchmark::State& state) {
  RenderLabels(state, HugePage(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_HugeFontLabel)->Arg(1000)->Arg(65535)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
