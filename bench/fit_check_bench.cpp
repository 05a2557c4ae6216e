// The fit check runs on every edit and every page of a format command.
#include <benchmark/benchmark.h>

#include "document/label_page.h"
#include "document/print_settings.h"
#include "layout/fit_check.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_fonts.h"

namespace kelvora {
namespace {

// Text mode, with a metrics source given no font object at 96 × 96; each iteration checks the same
// page and content, so the time is that of one check.
void BM_CheckPageFitsFixedFont(benchmark::State& state) {
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] = std::string(40, 'A') + "\\A10120" + "BCDEFG";  // 48 characters
  CharMetricsSource metrics(nullptr, 96, 96);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckPageFits(page, PageColumn::Content, page[PageColumn::Content],
                                           PrintMode::Text, metrics));
  }
}

void BM_CheckPageFitsMeasuredFont(benchmark::State& state) {
  // Qt's font measuring needs the GUI application to exist before QtFontMetrics is made.
  EnsureGuiApplication();
  QtFontMetrics fonts;
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Font] = "0,Arial,12,b,n,n,n";
  page[PageColumn::Content] = std::string(30, 'A') + "\\A10120";
  CharMetricsSource metrics(&fonts, 96, 96);
  // One untimed check first, so the metrics source has already met this page's font and the loop
  // times checks that reuse what the source holds.
  CheckPageFits(page, PageColumn::Content, page[PageColumn::Content], PrintMode::Graphic, metrics);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckPageFits(page, PageColumn::Content, page[PageColumn::Content],
                                           PrintMode::Graphic, metrics));
  }
}

BENCHMARK(BM_CheckPageFitsFixedFont);
BENCHMARK(BM_CheckPageFitsMeasuredFont);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
