// Scattered selections on documents of 1 000, 10 000 and 50 000 pages, every other page selected:
// deleting them (and undoing that) in the document alone and with the page list shown, and
// selecting them in the shown list in one gesture (a rubber band or Ctrl+A less the rest do so).
// `list:1` shows the list on Qt's offscreen platform; the times are the command's, the list's
// model and view included.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelection>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "document/label_document.h"
#include "layout/char_metrics.h"
#include "ui/page_list_ctrl.h"

namespace kelvora {
namespace {

class YesPrompt : public Prompt {
 public:
  MsgAnswer Message(const MessageRequest& r) override {
    return r.buttons == MsgButtons::YesNo || r.buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                                  : r.defaultButton;
  }
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }
};

// A document of `pages` pages with 20-byte contents, every other page selected (from the first)
// when asked; the page list shown when asked.
struct World {
  World(int pages, bool list, bool select) {
    std::vector<PageRecord> records;
    records.reserve(static_cast<size_t>(pages));
    const PageFormat format;
    for (int i = 0; i < pages; ++i) {
      char content[32];
      std::snprintf(content, sizeof content, "CABLE-%06d-\\A0001", i);
      records.push_back({content, format});
    }
    doc.Pages().ReplaceAll(std::move(records));
    // Selected before the list comes, which shows the selection in one go.
    if (select) {
      for (int i = 0; i < pages; i += 2) doc.Pages().SetState(i, true, i == 0);
    }
    if (list) {
      view = std::make_unique<PageListCtrl>(doc, metrics, 96);
      view->resize(900, 600);
      view->show();
    }
    QApplication::processEvents();
  }
  ~World() {
    view.reset();
    QApplication::processEvents();
  }

  YesPrompt prompt;
  IniProfile profile;
  LabelDocument doc{prompt, profile};
  CharMetricsSource metrics{nullptr, 96, 96};
  std::unique_ptr<PageListCtrl> view;
};

// Deleting the selected pages: {pages, list}.
void BM_DeleteScattered(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<World>(static_cast<int>(state.range(0)), state.range(1) != 0, true);
    state.ResumeTiming();
    w->doc.OnDeleteSelectedPages();
    QApplication::processEvents();
    state.PauseTiming();
    if (w->doc.Pages().Count() != state.range(0) / 2) state.SkipWithError("not deleted");
    w.reset();
    state.ResumeTiming();
  }
}

// Undoing that deletion: the pages and their selection come back.
void BM_UndoDeleteScattered(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<World>(static_cast<int>(state.range(0)), state.range(1) != 0, true);
    w->doc.OnDeleteSelectedPages();
    QApplication::processEvents();
    state.ResumeTiming();
    w->doc.OnEditUndo();
    QApplication::processEvents();
    state.PauseTiming();
    if (w->doc.Pages().SelectedCount() != (state.range(0) + 1) / 2) state.SkipWithError("undo");
    w.reset();
    state.ResumeTiming();
  }
}

// Every other page selected in the shown list in one gesture: one QItemSelection of their rows.
void BM_SelectScattered(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<World>(static_cast<int>(state.range(0)), true, false);
    QAbstractItemModel* model = w->view->model();
    QItemSelection selection;
    const int last = model->columnCount() - 1;
    for (int i = 0; i < model->rowCount(); i += 2) {
      selection.append(QItemSelectionRange(model->index(i, 0), model->index(i, last)));
    }
    state.ResumeTiming();
    w->view->selectionModel()->select(selection, QItemSelectionModel::Select);
    QApplication::processEvents();
    state.PauseTiming();
    if (w->doc.Pages().SelectedCount() != (state.range(0) + 1) / 2) state.SkipWithError("select");
    w.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_DeleteScattered)
    ->ArgNames({"pages", "list"})
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_UndoDeleteScattered)
    ->ArgNames({"pages", "list"})
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SelectScattered)
    ->ArgName("pages")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
