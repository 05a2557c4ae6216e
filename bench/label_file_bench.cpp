// Opening and saving a large document: 100 000 pages of 20-byte contents.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "document/label_document.h"
#include "document/open_label_file.h"

namespace kelvora {
namespace {

// Answers each message with its default button and chooses no file, so neither saving nor opening
// waits on a user.
class SilentPrompt : public Prompt {
 public:
  MsgAnswer Message(const MessageRequest& r) override { return r.defaultButton; }
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }
};

std::string BenchPath() { return "/tmp/kelvora-bench-" + std::to_string(::getpid()) + ".lab"; }

// Builds every page in one reserved vector and inserts them in one call. Contents stay 19
// characters, e.g. i = 42 gives "CABLE-000042-\A0001", which fits content[21] with its terminator;
// i % 1000000 keeps six digits.
void FillDocument(LabelDocument& doc, int pages) {
  std::vector<LabelPage> list;
  list.reserve(static_cast<size_t>(pages));
  for (int i = 0; i < pages; ++i) {
    LabelPage p = LabelPage::NewPage();
    p[PageColumn::Number] = PageNumberText(i);
    char content[21];
    std::snprintf(content, sizeof content, "CABLE-%06d-\\A0001", i % 1000000);
    p[PageColumn::Content] = content;
    list.push_back(std::move(p));
  }
  doc.Pages().SetUpColumns();
  doc.Pages().InsertPages(0, std::move(list), false);
}

// Every iteration writes the same document over the same path; the file is removed once timing
// ends.
void BM_SaveLabelFile(benchmark::State& state) {
  SilentPrompt prompt;
  IniProfile profile;
  LabelDocument doc(prompt, profile);
  FillDocument(doc, static_cast<int>(state.range(0)));
  const std::string path = BenchPath();
  for (auto _ : state) {
    if (!WriteLabelFile(doc, path)) state.SkipWithError("write failed");
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_OpenLabelFile(benchmark::State& state) {
  SilentPrompt prompt;
  IniProfile profile;
  const std::string path = BenchPath();
  {
    LabelDocument doc(prompt, profile);
    FillDocument(doc, static_cast<int>(state.range(0)));
    WriteLabelFile(doc, path);
  }
  // The size is read once from the file just written and reported as file_bytes.
  FILE* f = std::fopen(path.c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  const long fileSize = std::ftell(f);
  std::fclose(f);

  for (auto _ : state) {
    // Construction and deletion of the document run paused, so only ReadLabelFile is timed; a
    // count other than the pages written marks the run as failed.
    state.PauseTiming();
    auto* doc = new LabelDocument(prompt, profile);
    state.ResumeTiming();
    if (ReadLabelFile(*doc, path, false) != state.range(0)) state.SkipWithError("read failed");
    state.PauseTiming();
    delete doc;
    state.ResumeTiming();
  }
  std::remove(path.c_str());
  state.counters["file_bytes"] = static_cast<double>(fileSize);
  // ru_maxrss is kept in KiB, the process's peak so far, including the untimed writing of the
  // file.
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["max_rss_kib"] = static_cast<double>(ru.ru_maxrss);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Items processed are iterations × pages, so the rate shown is pages per second.
BENCHMARK(BM_SaveLabelFile)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLabelFile)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
