// The stream as it is made: written to a file piece by piece, kept however the job ends, and
// sent again command by command from its decoded form.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <new>

#include "fake_canvas.h"
#include "platform/gbk.h"
#include "platform/streamed_file.h"
#include "print/job/print_job.h"
#include "print/stream/file_sink.h"
#include "print/stream/stream_replay.h"
#include "support/scripted_job_dialog.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::TempDir;

void AddPages(PageStore& store, int count) {
  std::vector<LabelPage> pages;
  for (int i = 0; i < count; ++i) {
    LabelPage p = LabelPage::NewPage();
    p[PageColumn::Number] = std::to_string(i + 1);
    p[PageColumn::Content] = Utf8ToGbk("CABLE-\\A10103");
    pages.push_back(std::move(p));
  }
  store.InsertPages(0, std::move(pages), false);
}

// A canvas that runs out of memory at its n-th label.
class ExhaustedCanvas : public testing::FakeCanvas {
 public:
  ExhaustedCanvas(int w, int h, int failAt) : FakeCanvas(w, h), failAt_(failAt) {}
  DrawSurface& BeginLabel(int width, int height) override {
    if (labels + 1 == failAt_) throw std::bad_alloc();
    return FakeCanvas::BeginLabel(width, height);
  }

 private:
  int failAt_;
};

struct JobRun {
  std::string collected;  // the job into memory
  KeptStream kept;
  std::string file;  // what the file holds afterwards
};

JobRun RunJob(const PageStore& store, const PrintSettings& s, const std::string& path,
              int failAt = 0) {
  JobRun r;
  auto maker = [failAt](int w, int h) -> std::unique_ptr<RasterCanvas> {
    return std::make_unique<ExhaustedCanvas>(w, h, failAt);
  };
  {
    CollectingSink sink;
    testing::ScriptedJobDialog dialog;
    PrintJob job(store, s, sink, dialog);
    job.SetCanvasMaker(maker);
    try {
      (void)job.Run();
    } catch (const std::bad_alloc&) {
    }
    r.collected = sink.Bytes();
  }
  StreamedFile file(path);
  EXPECT_TRUE(file.Open());
  FileSink sink(file);
  testing::ScriptedJobDialog dialog;
  PrintJob job(store, s, sink, dialog);
  job.SetCanvasMaker(maker);
  r.kept = RunKeepingStream([&job] { return job.Run(); }, file);
  r.file = testing::ReadBytes(path);
  return r;
}

TEST(StreamFile, JobWrittenAsItIsMadeAndKeptHoweverItEnds) {
  TempDir dir;
  PageStore store;
  AddPages(store, 40);
  PrintSettings s;
  s.printMode = PrintMode::Graphic;
  s.copies = 3;

  // To its end: the bytes of the job, in a file that did not exist.
  JobRun whole = RunJob(store, s, dir.File("a.bin"));
  EXPECT_EQ(whole.kept.result, Sent::Written);
  EXPECT_TRUE(whole.kept.kept);
  EXPECT_GT(whole.file.size(), 256u * 1024);  // more than a few write buffers
  EXPECT_TRUE(whole.file == whole.collected);

  // Out of memory at the 30th label: what was sent until then, whole raster blocks only.
  testing::WriteBytes(dir.File("b.bin"), "old");
  JobRun cut = RunJob(store, s, dir.File("b.bin"), 30);
  EXPECT_TRUE(cut.kept.outOfMemory);
  EXPECT_EQ(cut.kept.result, Sent::Stop);
  EXPECT_TRUE(cut.kept.kept);
  EXPECT_FALSE(cut.file.empty());
  EXPECT_TRUE(cut.file == cut.collected);
  EXPECT_EQ(whole.file.compare(0, cut.file.size(), cut.file), 0);
  EXPECT_LT(cut.file.size(), whole.file.size());
  // No temporary file is left beside it.
  size_t files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 2u);
}

TEST(StreamFile, TargetsThatAreNotReplaced) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("folder").c_str(), 0700), 0);
  for (const std::string& path :
       {dir.File("folder"), dir.File("no/such/folder/x.bin"), std::string("/dev/null")}) {
    StreamedFile file(path);
    EXPECT_FALSE(file.Open()) << path;
    EXPECT_FALSE(file.Write("x"));
    EXPECT_FALSE(file.Commit());
  }
  // Given up before the commit: the old file stays and nothing else is left.
  testing::WriteBytes(dir.File("keep.bin"), "old");
  {
    StreamedFile file(dir.File("keep.bin"));
    ASSERT_TRUE(file.Open());
    EXPECT_TRUE(file.Write(std::string(200 * 1024, 'x')));
  }
  EXPECT_EQ(testing::ReadBytes(dir.File("keep.bin")), "old");
  size_t files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 2u);
}

// The file a stream ends in is the one a save would write: a link keeps pointing at it (also a
// link to a file not made yet), and a name at the system's limit still gets its temporary file.
TEST(StreamFile, LinksAndLongNamesAsSavingTakesThem) {
  TempDir dir;
  ASSERT_EQ(::symlink("made.bin", dir.File("link.bin").c_str()), 0);
  const std::string longName = dir.File(std::string(250, 'n'));
  for (const std::string& path : {dir.File("link.bin"), longName}) {
    StreamedFile file(path);
    ASSERT_TRUE(file.Open()) << path;
    EXPECT_TRUE(file.Write("new"));
    EXPECT_TRUE(file.Commit()) << path;
  }
  struct stat st {};
  ASSERT_EQ(::lstat(dir.File("link.bin").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(testing::ReadBytes(dir.File("made.bin")), "new");
  EXPECT_EQ(testing::ReadBytes(longName), "new");
  size_t files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 3u);
}

// Records every buffer, so that the buffers themselves can be compared.
class BufferSink : public CommandSink {
 public:
  bool IsCancelled() const override { return false; }
  Sent SendBuffer(std::string_view framed) override {
    buffers.emplace_back(framed);
    return Sent::Written;
  }
  std::vector<std::string> buffers;
};

TEST(StreamReplay, DecodedStreamGoesAsTheJobsOwnBuffers) {
  PageStore store;
  AddPages(store, 3);
  store.SetText(1, PageColumn::Content, "X1\\nY2");
  store.SetText(1, PageColumn::Rows, "2");
  for (PrintMode mode : {PrintMode::Text, PrintMode::Graphic}) {
    PrintSettings s;
    s.printMode = mode;
    BufferSink job;
    testing::ScriptedJobDialog dialog;
    PrintJob printJob(store, s, job, dialog);
    printJob.SetCanvasMaker(
        [](int w, int h) { return std::make_unique<testing::FakeCanvas>(w, h); });
    ASSERT_EQ(printJob.Run(), Sent::Written);
    std::string stream;
    for (const std::string& b : job.buffers) stream += b;

    BufferSink replay;
    for (const DecodedCommand& c : DecodeStream(stream)) {
      ASSERT_EQ(SendDecodedCommand(replay, c), Sent::Written) << c.offset;
    }
    EXPECT_EQ(replay.buffers, job.buffers) << static_cast<int>(mode);
  }
  BufferSink none;
  EXPECT_EQ(SendDecodedCommand(none, DecodeStream("\x1bQ").at(0)), Sent::Stop);
  EXPECT_TRUE(none.buffers.empty());
}

}  // namespace
}  // namespace kelvora
