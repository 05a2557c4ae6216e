// The fit check runs on every edit and every page of a format command.
#include <benchmark/benchmark.h>

#include "document/label_page.h"
#include "document/print_settings.h"
#include "layout/fit_check.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_fonts.h"

namespace kelvora {
namespace {

void BM_CheckPageFitsFixedFont(benchmark::State& state) {
  LabelPage page = LabelPage::NewPage();
  page[PAGECOL_CONTENT] = std::string(40, 'A') + "\\A10120" + "BCDEFG";  // 48 characters
  CharMetricsSource metrics(nullptr, 96, 96);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        CheckPageFits(page, PAGECOL_CONTENT, page[PAGECOL_CONTENT], PRINTMODE_TEXT, metrics));
  }
}

void BM_CheckPageFitsMeasuredFont(benchmark::State& state) {
  EnsureGuiApplication();
  QtFontMetrics fonts;
  LabelPage page = LabelPage::NewPage();
  page[PAGECOL_FONT] = "0,Arial,12,b,n,n,n";
  page[PAGECOL_CONTENT] = std::string(30, 'A') + "\\A10120";
  CharMetricsSource metrics(&fonts, 96, 96);
  CheckPageFits(page, PAGECOL_CONTENT, page[PAGECOL_CONTENT], PRINTMODE_GRAPHIC, metrics);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        CheckPageFits(page, PAGECOL_CONTENT, page[PAGECOL_CONTENT], PRINTMODE_GRAPHIC, metrics));
  }
}

BENCHMARK(BM_CheckPageFitsFixedFont);
BENCHMARK(BM_CheckPageFitsMeasuredFont);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
