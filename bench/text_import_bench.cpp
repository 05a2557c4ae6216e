// Importing a 10 MB text file into an empty document: GBK text, the same text as UTF-8 (converted
// first), and one long line that is cut into 48-byte pages.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "document/label_document.h"
#include "document/text_import.h"
#include "platform/gbk.h"

namespace kelvora {
namespace {

constexpr size_t kFileBytes = 10 * 1024 * 1024;

class SilentPrompt : public Prompt {
 public:
  MsgAnswer Message(const MessageRequest& r) override { return r.defaultButton; }
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }
};

enum Kind { kGbk = 0, kUtf8 = 1, kOneLine = 2 };

// About 10 MB of lines such as "CABLE-000123-\A0001 线缆标签" (GBK or UTF-8), or no line end at
// all.
std::string MakeText(Kind kind) {
  std::string text;
  text.reserve(kFileBytes + 64);
  const std::string words = kind == kUtf8 ? "线缆标签" : Utf8ToGbk("线缆标签");
  char number[32];
  for (int i = 0; text.size() < kFileBytes; ++i) {
    std::snprintf(number, sizeof number, "CABLE-%06d-\\A0001 ", i % 1000000);
    text += number;
    text += words;
    if (kind != kOneLine) text += "\r\n";
  }
  return text;
}

void BM_ImportText(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const std::string path = "/tmp/kelvora-bench-" + std::to_string(::getpid()) + ".txt";
  const std::string text = MakeText(kind);
  std::ofstream(path, std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));

  SilentPrompt prompt;
  IniProfile profile;
  int pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* doc = new LabelDocument(prompt, profile);
    state.ResumeTiming();
    pages = ImportPagesFromFile(*doc, path);
    if (pages == 0) state.SkipWithError("nothing imported");
    state.PauseTiming();
    delete doc;
    state.ResumeTiming();
  }
  std::remove(path.c_str());
  state.SetLabel(kind == kGbk ? "gbk" : kind == kUtf8 ? "utf8" : "one-line");
  state.counters["file_bytes"] = static_cast<double>(text.size());
  state.counters["pages"] = pages;
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["max_rss_kib"] = static_cast<double>(ru.ru_maxrss);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_ImportText)->Arg(kGbk)->Arg(kUtf8)->Arg(kOneLine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
