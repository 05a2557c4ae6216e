// What a large document costs in memory: a label project file of 1 000 000 pages with 20-byte
// contents and the new-page format, opened (and one of 2 500 000 minimal records, 50 MB); and
// one-letter lines imported as text, as many as one import takes (IMPORT_MAX_PAGES).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "document/label_document.h"
#include "document/open_label_file.h"
#include "document/text_import.h"
#include "document/vocabulary.h"

namespace kelvora {
namespace {

class SilentPrompt : public Prompt {
 public:
  MsgAnswer Message(const MessageRequest& r) override { return r.defaultButton; }
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }
};

std::string BenchPath(const char* ext) {
  return "/tmp/kelvora-memory-" + std::to_string(::getpid()) + ext;
}

// Heap bytes in use, mapped blocks included.
double HeapBytes() {
  const struct mallinfo2 m = ::mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

double PeakRssBytes() {
  rusage ru{};
  ::getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) * 1024.0;
}

void PutField(std::string& out, std::string_view bytes) {
  out.push_back(static_cast<char>(bytes.size() >> 8));
  out.push_back(static_cast<char>(bytes.size() & 0xFF));
  out.append(bytes);
}

// The file is written record by record, never held whole. Contents of 20 bytes, or empty.
void WriteLargeLabelFile(const std::string& path, int pages, bool withContent) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::string chunk("\x00\x19THISISFORORBLABELPROJECT", 26);
  chunk += std::string("\0\0\x01\0\0\x01\x05\0\x01\x01", 10);
  for (int i = 0; i < pages; ++i) {
    char content[21];
    std::snprintf(content, sizeof content, "CABLE-%06d-\\A0001", i % 1000000);
    PutField(chunk, withContent ? std::string_view(content) : std::string_view());
    PutField(chunk, gbk::DEFAULT_FONT);
    chunk += std::string("\0\x01\x01\0\x01\0\0\x01\0\0\x01\0", 12);
    PutField(chunk, gbk::LENGTH_AUTO_TEXT);
    PutField(chunk, "1");
    if (chunk.size() > (1 << 20)) {
      std::fwrite(chunk.data(), 1, chunk.size(), f);
      chunk.clear();
    }
  }
  std::fwrite(chunk.data(), 1, chunk.size(), f);
  std::fclose(f);
}

void Report(benchmark::State& state, double documentBytes, int pages) {
  state.counters["document_MB"] = documentBytes / 1e6;
  state.counters["bytes_per_page"] = documentBytes / pages;
  state.counters["peak_rss_MB"] = PeakRssBytes() / 1e6;
}

void BM_OpenLargeDocument(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string path = BenchPath(".lab");
  WriteLargeLabelFile(path, pages, state.range(1) != 0);
  SilentPrompt prompt;
  IniProfile profile;
  double documentBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* doc = new LabelDocument(prompt, profile);
    const double before = HeapBytes();
    state.ResumeTiming();
    if (ReadLabelFile(*doc, path, false) != pages) state.SkipWithError("read failed");
    state.PauseTiming();
    documentBytes = HeapBytes() - before;
    delete doc;
    state.ResumeTiming();
  }
  std::remove(path.c_str());
  Report(state, documentBytes, pages);
  state.SetItemsProcessed(state.iterations() * pages);
}

void BM_ImportOneLetterLines(benchmark::State& state) {
  const std::string path = BenchPath(".txt");
  {
    std::string text;
    for (size_t i = 0; i < IMPORT_MAX_PAGES; ++i) text += "A\n";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  SilentPrompt prompt;
  IniProfile profile;
  double documentBytes = 0;
  int pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* doc = new LabelDocument(prompt, profile);
    const double before = HeapBytes();
    state.ResumeTiming();
    pages = ImportPagesFromFile(*doc, path);
    state.PauseTiming();
    documentBytes = HeapBytes() - before;
    delete doc;
    state.ResumeTiming();
  }
  std::remove(path.c_str());
  Report(state, documentBytes, pages);
  state.counters["pages"] = pages;
}

// {pages, 1 with 20-byte contents / 0 empty}: a million labels, and the 2.5 million minimal
// records of a 50 MB file.
BENCHMARK(BM_OpenLargeDocument)
    ->Args({1000000, 1})
    ->Args({2500000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ImportOneLetterLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
