// Undo and redo of the large steps: deleting 100 000 pages (the selected ones, or all of them)
// and a format command on 100 000 pages. Each benchmark times one undo or one redo; the other
// direction runs untimed between them. `history_MB` is what the step keeps once done. The
// commands themselves are timed with the history recording them and without it (history 0), to
// show what recording costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "document/label_document.h"
#include "document/vocabulary.h"
#include "layout/char_metrics.h"
#include "layout/format_commands.h"

namespace kelvora {
namespace {

class SilentPrompt : public Prompt {
 public:
  // Every question is answered with its default (Yes).
  MsgAnswer Message(const MessageRequest& r) override { return r.defaultButton; }
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }
};

enum Command { DELETE_SELECTED, DELETE_ALL, FORMAT };

// A document of `pages` pages with 20-byte contents in the new-page format; every `stride`th page
// selected (all of them by default).
struct Doc {
  explicit Doc(int pages, int stride = 1) {
    std::vector<PageRecord> records;
    records.reserve(static_cast<size_t>(pages));
    const PageFormat format;
    for (int i = 0; i < pages; ++i) {
      char content[32];
      std::snprintf(content, sizeof content, "CABLE-%06d-\\A0001", i % 1000000);
      records.push_back({content, format});
    }
    doc.Pages().ReplaceAll(std::move(records));
    for (int i = 0; i < pages; i += stride) doc.Pages().SetState(i, true, i == 0);
    doc.SetModified(false);
  }

  void Run(Command c) {
    switch (c) {
      case DELETE_SELECTED:
        doc.OnDeleteSelectedPages();
        break;
      case DELETE_ALL:
        doc.OnDeleteAllPages();
        break;
      case FORMAT:
        format.SetSelectedFrame(FrameShape::Square);
        break;
    }
  }

  SilentPrompt prompt;
  IniProfile profile;
  LabelDocument doc{prompt, profile};
  CharMetricsSource metrics{nullptr, 96, 96};
  FormatCommands format{doc, metrics};
};

void UndoOrRedo(benchmark::State& state, Command c, bool undo) {
  Doc d(static_cast<int>(state.range(0)), state.range(1));
  d.Run(c);
  if (!d.doc.OnUpdateEditUndo()) state.SkipWithError("the command made no step");
  state.counters["history_MB"] = static_cast<double>(d.doc.History().Bytes()) / 1e6;
  for (auto _ : state) {
    if (!undo) {
      state.PauseTiming();
      d.doc.OnEditUndo();
      state.ResumeTiming();
      d.doc.OnEditRedo();
    } else {
      d.doc.OnEditUndo();
      state.PauseTiming();
      d.doc.OnEditRedo();
      state.ResumeTiming();
    }
  }
}

void BM_UndoDeleteSelected(benchmark::State& s) { UndoOrRedo(s, DELETE_SELECTED, true); }
void BM_RedoDeleteSelected(benchmark::State& s) { UndoOrRedo(s, DELETE_SELECTED, false); }
void BM_UndoDeleteAll(benchmark::State& s) { UndoOrRedo(s, DELETE_ALL, true); }
void BM_RedoDeleteAll(benchmark::State& s) { UndoOrRedo(s, DELETE_ALL, false); }
void BM_UndoFormat(benchmark::State& s) { UndoOrRedo(s, FORMAT, true); }
void BM_RedoFormat(benchmark::State& s) { UndoOrRedo(s, FORMAT, false); }
void BM_UndoScatteredDelete(benchmark::State& s) { UndoOrRedo(s, DELETE_SELECTED, true); }
void BM_RedoScatteredDelete(benchmark::State& s) { UndoOrRedo(s, DELETE_SELECTED, false); }

// The command itself, on a fresh document each time; history 0: nothing records it.
void TimeCommand(benchmark::State& state, Command c, int pages, int stride, bool history) {
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Doc>(pages, stride);
    if (!history) d->doc.Pages().SetHistory(nullptr);
    state.ResumeTiming();
    d->Run(c);
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
}

void BM_Command(benchmark::State& s) {
  TimeCommand(s, static_cast<Command>(s.range(0)), 100000, 1, s.range(1) != 0);
}
void BM_ScatteredDeleteCommand(benchmark::State& s) {
  TimeCommand(s, DELETE_SELECTED, 20000, 2, s.range(0) != 0);
}

BENCHMARK(BM_UndoDeleteSelected)->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoDeleteSelected)->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoDeleteAll)->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoDeleteAll)->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoFormat)->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoFormat)->Args({100000, 1})->Unit(benchmark::kMillisecond);
// Every other page of 20 000 deleted: 10 000 runs, each moving the rows after it.
BENCHMARK(BM_UndoScatteredDelete)->Args({20000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoScatteredDelete)->Args({20000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Command)
    ->ArgNames({"command", "history"})
    ->ArgsProduct({{DELETE_SELECTED, DELETE_ALL, FORMAT}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScatteredDeleteCommand)
    ->ArgName("history")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
