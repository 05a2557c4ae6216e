// The preview follows the current page through the page list's signals, drawn once a change is
// over: a format command over many selected pages costs one drawing, not one per page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "app/main_frame.h"
#include "document/vocabulary.h"
#include "label_fixtures.h"
#include "platform/ini_profile.h"
#include "platform/prompt.h"
#include "ui/command_ids.h"

namespace kelvora {
namespace {

using bench::QuietPrompt;

// N pages, all selected, the frame switched between square and none by the Format menu's
// command; with the preview window open (1) or closed (0).
void BM_FrameCommandOnAllPages(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  QuietPrompt prompt;
  IniProfile profile;
  profile.WriteInt("Preview", "DispPreview", static_cast<int>(state.range(1)));
  LabelDocument doc(prompt, profile);
  MainFrame frame(doc, false);
  frame.show();
  QApplication::processEvents();
  std::vector<LabelPage> made(static_cast<size_t>(pages), LabelPage::NewPage());
  for (int i = 0; i < pages; ++i)
    made[static_cast<size_t>(i)][PageColumn::Content] = "W" + std::to_string(i);
  doc.Pages().InsertPages(0, made, true);
  doc.Pages().SetState(0, true, true);
  QApplication::processEvents();
  bool square = false;
  for (auto _ : state) {
    square = !square;
    frame.View().OnCommand(square ? CommandId::FrameSquare : CommandId::FrameNone);
  }
  state.SetItemsProcessed(state.iterations() * pages);
  doc.SetModified(false);
}
BENCHMARK(BM_FrameCommandOnAllPages)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
