// A label with a code: a 30 mm centred label of "CABLE-0123" on a 6.5 mm tube with a 16 × 16
// DataMatrix beside it, against the same label without the code, each as a print job makes it
// (the code encoded and drawn for every label); and the fit check of a sequence page whose 20
// labels each carry a code.
#include <benchmark/benchmark.h>

#include "label_fixtures.h"
#include "layout/fit_check.h"
#include "layout/label_code.h"
#include "platform/gbk.h"
#include "print/job/graphic_page_data.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_raster_canvas.h"

namespace kelvora {
namespace {

using bench::NullSink;
using bench::QuietPrompt;
using bench::Tube;

// arg 0: the text alone; 1: the text and its 16 × 16 DataMatrix (72 × 72 dots).
void BM_ThirtyMillimetreLabel(benchmark::State& state) {
  EnsureGuiApplication();
  const bool withCode = state.range(0) != 0;
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] = withCode ? "CABLE-0123\\[datamatrix:CABLE-0123/K3\\]" : "CABLE-0123";
  page[PageColumn::Length] = Utf8ToGbk("居中,30");
  auto canvas = QtRasterCanvas::Create(PRINT_CANVAS_WIDTH, PrintCanvasHeight({96, 96}));
  NullSink sink;
  QuietPrompt prompt;
  GraphicLabelRenderer renderer(*canvas, sink, prompt, {96, 96});
  renderer.SetFormat(MakePrintFormat(page, Tube()));
  const std::optional<PageCode> code = FindPageCode(page[PageColumn::Content], PrintMode::Graphic);
  for (auto _ : state) {
    std::optional<LabelCode> made;
    if (code) made = MakeLabelCode(*code, 0).code;
    if (renderer.RenderGraphicLabel("CABLE-0123", "", made ? &*made : nullptr) != Sent::Written) {
      state.SkipWithError("label failed");
    }
  }
  state.counters["groups"] = renderer.Last().groups;
  state.counters["code_dots"] = renderer.Last().code.right - renderer.Last().code.left;
}
BENCHMARK(BM_ThirtyMillimetreLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// arg: the kind. Encoding one label's code, X1-01 .. X1-20 in turn.
void BM_EncodeCode(benchmark::State& state) {
  const char* forms[] = {"\\[datamatrix:X1-\\A10120\\]", "\\[datamatrix-rect,3:X1-\\A10120\\]",
                         "\\[qr,3:X1-\\A10120\\]", "\\[microqr:X1-\\A10120\\]",
                         "\\[code128,3:X1-\\A10120\\]"};
  const PageCode code = *FindPageCode(forms[state.range(0)], PrintMode::Graphic);
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MakeLabelCode(code, k));
    k = (k + 1) % 20;
  }
  state.SetLabel(CodeKindName(code.kind));
}
BENCHMARK(BM_EncodeCode)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The fit check of "X1-\A10120" with a code of the same data: every one of the 20 labels'
// codes is made and measured, as an edit of the page checks it.
void BM_FitCheckWithCode(benchmark::State& state) {
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] =
      state.range(0) ? "X1-\\A10120\\[datamatrix:X1-\\A10120\\]" : "X1-\\A10120";
  CharMetricsSource metrics(nullptr, 96, 96);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckPageFits(page, PageColumn::Content, page[PageColumn::Content],
                                           PrintMode::Text, metrics));
  }
}
BENCHMARK(BM_FitCheckWithCode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
