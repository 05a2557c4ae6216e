// The two job loops: order of pages and copies, the printer store, questions, fields, progress.
#include "print/job/print_job.h"

#include <gtest/gtest.h>

#include "fake_canvas.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "print/stream/stream_decoder.h"
#include "support/scripted_job_dialog.h"

namespace kelvora {
namespace {

using testing::FakeCanvas;
using testing::ScriptedJobDialog;
using Lines = std::vector<std::string>;

// Flattens every decoded command into its text lines, keeping stream order, so a test can compare
// what a sink received as plain lines instead of raw bytes.
Lines Decoded(const std::string& bytes) {
  Lines out;
  for (const DecodedCommand& c : DecodeStream(bytes)) {
    for (std::string& l : DecodedLines(c)) out.push_back(std::move(l));
  }
  return out;
}

// Only the lines that start with one of `prefixes`.
Lines Only(const Lines& lines, const Lines& prefixes) {
  Lines out;
  for (const std::string& l : lines) {
    for (const std::string& p : prefixes) {
      // A prefix test: rfind from position 0 can only match at the start. The break keeps a line
      // that matches two prefixes only once, and the lines keep their order from the stream.
      if (l.rfind(p, 0) == 0) {
        out.push_back(l);
        break;
      }
    }
  }
  return out;
}

// Numbers the new pages after the ones already stored, so a second call continues the count. For
// example, an empty store given three contents gets "1", "2" and "3"; a later call with one
// content gets "4". All pages are appended in one insert at the end.
void AddPages(PageStore& store, const std::vector<std::string>& contents) {
  std::vector<LabelPage> pages;
  for (size_t i = 0; i < contents.size(); ++i) {
    LabelPage p = LabelPage::NewPage();
    // store.Count() does not change inside the loop because nothing is inserted until after it, so
    // the index i supplies the offset.
    p[PageColumn::Number] = std::to_string(store.Count() + static_cast<int>(i) + 1);
    p[PageColumn::Content] = contents[i];
    pages.push_back(std::move(p));
  }
  store.InsertPages(store.Count(), std::move(pages), false);
}

PrintSettings TextSettings() {
  PrintSettings s;
  s.printMode = PrintMode::Text;
  return s;
}

PrintSettings GraphicSettings(int copies) {
  PrintSettings s;
  s.printMode = PrintMode::Graphic;
  s.copies = copies;
  // Graphic tests start with clearPrinter off so that no ESC D appears unless a test turns it back
  // on, as SequenceLabelsAndSelectedPages does.
  s.clearPrinter = false;
  return s;
}

// Collapses runs of the same page number, because one page gets several field updates while it is
// sent. A page that comes back later is kept, so "1","1","2","1" becomes "1","2","1".
std::vector<std::string> PageNumbersShown(const ScriptedJobDialog& d) {
  std::vector<std::string> out;
  for (const JobFields& f : d.fields) {
    if (out.empty() || out.back() != f.pageNumber) out.push_back(f.pageNumber);
  }
  return out;
}

TEST(TextJob, SelectedPagesGoInListOrder) {
  PageStore store;
  AddPages(store, {"P1", "P2", "P3", "P4", "P5", "P6"});
  // SetState takes zero-based indices, so indices 4 and 1 select the pages numbered 5 and 2. They
  // are selected 5 first, yet the job sends 2 before 5 because it follows list order.
  store.SetState(4, true, false);
  store.SetState(1, true, false);
  PrintSettings s = TextSettings();
  s.selectedOnly = true;
  s.clearPrinter = false;
  s.material = 1;
  s.diameter = 4;
  s.copies = 3;
  CollectingSink sink;
  ScriptedJobDialog dialog;
  PrintJob job(store, s, sink, dialog);
  EXPECT_EQ(job.Fields().printMode, "文本方式");
  EXPECT_EQ(job.Fields().material, "热缩管");
  EXPECT_EQ(job.Fields().diameter, "6.4mm");
  EXPECT_EQ(job.Fields().copiesPrinted, 0);
  ASSERT_EQ(job.Run(), Sent::Written);

  EXPECT_EQ(Only(Decoded(sink.Bytes()), {"TEXT", "ESC I", "ESC D"}),
            (Lines{"TEXT 5032", "TEXT 5035", "ESC I 1403"}));
  // In a text job the range is the number of selected pages, not pages times copies. Progress
  // therefore steps 0, 1, 2 even though three copies are asked for.
  EXPECT_EQ(dialog.range, 2);
  EXPECT_EQ(dialog.positions, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(PageNumbersShown(dialog), (Lines{"2", "5"}));
  EXPECT_EQ(dialog.fields.back().copiesPrinted, 3);
  EXPECT_TRUE(dialog.prompt.messages.empty());
}

TEST(TextJob, PrinterStoreIsPrintedAndClearedBeforeItOverflows) {
  const std::string k1000(1000, 'A');
  struct Case {
    const char* name;
    std::vector<std::string> pages;
    bool dataOnly;
    std::vector<MsgAnswer> answers;
    Lines commands;  // ESC D, I and E only
    Lines messages;
    Sent result;
  };
  const Lines clear = {"ESC D", "ESC D", "ESC D"};
  auto join = [](std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const Case cases[] = {
      {"2000 then 900 overflows; 900 + 1931 fits",
       {k1000, k1000, std::string(900, 'B'), std::string(1931, 'C')},
       false,
       {MsgAnswer::Yes},
       join({clear, {"ESC E", "ESC E", "ESC I 0501"}, clear, {"ESC E", "ESC E", "ESC I 0501"}}),
       {Text(Msg::StoreFull), Text(Msg::CloseWhenPrinted)},
       Sent::Written},
      {"900 + 1932 overflows again",
       {k1000, k1000, std::string(900, 'B'), std::string(1932, 'C')},
       false,
       {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Yes},
       join({clear,
             {"ESC E", "ESC E", "ESC I 0501"},
             clear,
             {"ESC E", "ESC I 0501"},
             clear,
             {"ESC E", "ESC I 0501"}}),
       {Text(Msg::StoreFull), Text(Msg::CloseWhenPrinted), Text(Msg::StoreFull),
        Text(Msg::CloseWhenPrinted)},
       Sent::Written},
      {"No stops the job",
       {k1000, k1000, k1000},
       false,
       {MsgAnswer::No},
       join({clear, {"ESC E", "ESC E"}}),
       {Text(Msg::StoreFull)},
       Sent::Stop},
      {"data only clears instead of printing",
       {k1000, k1000, k1000},
       true,
       {MsgAnswer::Yes, MsgAnswer::Yes},
       join({clear, {"ESC E", "ESC E"}, clear, {"ESC E"}}),
       {Text(Msg::StoreFull), Text(Msg::ClearStore)},
       Sent::Written},
      {"data only, No to clearing",
       {k1000, k1000, k1000},
       true,
       {MsgAnswer::Yes, MsgAnswer::No},
       join({clear, {"ESC E", "ESC E"}}),
       {Text(Msg::StoreFull), Text(Msg::ClearStore)},
       Sent::Stop},
  };
  for (const Case& c : cases) {
    PageStore store;
    AddPages(store, c.pages);
    PrintSettings s = TextSettings();
    s.dataOnly = c.dataOnly;
    CollectingSink sink;
    ScriptedJobDialog dialog;
    for (MsgAnswer a : c.answers) dialog.prompt.Answer(a);
    PrintJob job(store, s, sink, dialog);
    EXPECT_EQ(job.RunTextJob(), c.result) << c.name;
    EXPECT_EQ(Only(Decoded(sink.Bytes()), {"ESC D", "ESC I", "ESC E"}), c.commands) << c.name;
    EXPECT_EQ(dialog.prompt.Texts(), c.messages) << c.name;
    // Only the CloseWhenPrinted notice carries the information icon. StoreFull and ClearStore are
    // questions.
    for (const MessageRequest& m : dialog.prompt.messages) {
      EXPECT_EQ(m.icon,
                m.text == Text(Msg::CloseWhenPrinted) ? MsgIcon::Information : MsgIcon::Question);
    }
  }
}

TEST(TextJob, CancelStopsAtTheNextCommandWithoutPrinting) {
  PageStore store;
  AddPages(store, {"P1", "P2", "P3"});
  PrintSettings s = TextSettings();
  s.clearPrinter = false;
  CollectingSink sink;
  // The sink refuses everything after its twelfth decoded line, which the size check below
  // confirms.
  sink.CancelAfter(12);  // in the middle of page 2
  ScriptedJobDialog dialog;
  PrintJob job(store, s, sink, dialog);
  EXPECT_EQ(job.Run(), Sent::Stop);
  const Lines sent = Decoded(sink.Bytes());
  EXPECT_EQ(sent.size(), 12u);
  EXPECT_EQ(Only(sent, {"ESC I"}), Lines{});
  // The progress counts the pages sent whole: page 2 was not.
  EXPECT_EQ(dialog.positions, (std::vector<int>{0, 1}));
  // Only page 1 went out whole, so the sent count is 1 and no copy is counted as printed.
  EXPECT_EQ(job.Count().sent, 1);
  EXPECT_EQ(dialog.fields.back().copiesPrinted, 0);
}

// Raster headers sent, in order.
Lines Headers(const std::string& bytes) { return Only(Decoded(bytes), {"ESC B"}); }

TEST(GraphicJob, EveryPageOncePerCopyInPasses) {
  PageStore store;
  AddPages(store, {"P1", "P2"});
  CollectingSink sink;
  ScriptedJobDialog dialog;
  PrintSettings s = GraphicSettings(3);
  PrintJob job(store, s, sink, dialog);
  int made = 0;
  // The maker must be called only once, so one canvas is reused for every label of every copy.
  job.SetCanvasMaker([&made](int w, int h) {
    ++made;
    EXPECT_EQ(w, 1889);
    EXPECT_EQ(h, 153);
    return std::make_unique<FakeCanvas>(w, h);
  });
  ASSERT_EQ(job.Run(), Sent::Written);
  EXPECT_EQ(made, 1);
  // Two pages times three copies gives six raster headers. The shown page numbers go 1,2,1,2,1,2,
  // which means the job sends whole passes per copy rather than repeating each page.
  EXPECT_EQ(Headers(sink.Bytes()).size(), 6u);
  EXPECT_EQ(PageNumbersShown(dialog), (Lines{"1", "2", "1", "2", "1", "2"}));
  std::vector<int> copies;
  for (const JobFields& f : dialog.fields) {
    if (copies.empty() || copies.back() != f.copiesPrinted) copies.push_back(f.copiesPrinted);
  }
  // A copy counts once its pass is through; the progress follows the labels sent.
  EXPECT_EQ(copies, (std::vector<int>{0, 1, 2, 3}));
  // Unlike the text job, the range here counts labels across all copies: 2 pages × 3 copies = 6.
  EXPECT_EQ(dialog.range, 6);
  EXPECT_EQ(dialog.positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // With clearPrinter off and in graphic mode, neither a clear nor a print-store command is sent.
  EXPECT_EQ(Only(Decoded(sink.Bytes()), {"ESC D", "ESC I"}), Lines{});
}

TEST(GraphicJob, SequenceLabelsAndSelectedPages) {
  PageStore store;
  AddPages(store, {"A\\A00104", "B", "C"});
  store.SetState(0, true, false);
  store.SetState(2, true, false);
  PrintSettings s = GraphicSettings(2);
  s.selectedOnly = true;
  s.clearPrinter = true;
  CollectingSink sink;
  ScriptedJobDialog dialog;
  PrintJob job(store, s, sink, dialog);
  job.SetCanvasMaker([](int w, int h) { return std::make_unique<FakeCanvas>(w, h); });
  ASSERT_EQ(job.Run(), Sent::Written);
  // Page 1 has four labels, page 3 one; two passes.
  EXPECT_EQ(Headers(sink.Bytes()).size(), 10u);
  EXPECT_EQ(Only(Decoded(sink.Bytes()), {"ESC D"}).size(), 3u);
  EXPECT_EQ(PageNumbersShown(dialog), (Lines{"1", "3", "1", "3"}));
  std::vector<int> sequence;
  for (const JobFields& f : dialog.fields) {
    if (sequence.empty() || sequence.back() != f.sequenceNumber)
      sequence.push_back(f.sequenceNumber);
  }
  // Not reset between pages.
  EXPECT_EQ(sequence, (std::vector<int>{1, 2, 3, 4, 2, 3, 4}));
  EXPECT_EQ(dialog.cursor, (std::vector<bool>{true, false, true, false, true, false, true, false}));
}

// Both render failures, a maker that returns no canvas and a canvas whose read fails, end the job
// with NoRenderMemory before any byte is sent.
TEST(GraphicJob, NoCanvasOrNoMemoryStopsTheJobWithItsMessage) {
  PageStore store;
  AddPages(store, {"P1", "P2"});
  PrintSettings s = GraphicSettings(1);
  {
    CollectingSink sink;
    ScriptedJobDialog dialog;
    PrintJob job(store, s, sink, dialog);
    job.SetCanvasMaker([](int, int) { return std::unique_ptr<RasterCanvas>(); });
    EXPECT_EQ(job.Run(), Sent::Stop);
    EXPECT_EQ(dialog.prompt.Texts(), Lines{Text(Msg::NoRenderMemory)});
    EXPECT_EQ(sink.Bytes(), "");
  }
  {
    CollectingSink sink;
    ScriptedJobDialog dialog;
    PrintJob job(store, s, sink, dialog);
    job.SetCanvasMaker([](int w, int h) {
      auto c = std::make_unique<FakeCanvas>(w, h);
      c->failRead = true;
      return c;
    });
    EXPECT_EQ(job.Run(), Sent::Stop);
    EXPECT_EQ(dialog.prompt.Texts(), Lines{Text(Msg::NoRenderMemory)});
    // The failed read is reported with a warning icon, not as a question.
    EXPECT_EQ(dialog.prompt.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(sink.Bytes(), "");
    EXPECT_EQ(dialog.cursor, (std::vector<bool>{true, false}));
  }
}

TEST(GraphicJob, CancelBetweenCommandsEndsTheJob) {
  PageStore store;
  AddPages(store, {"P1", "P2"});
  CollectingSink sink;
  sink.CancelAfter(20);
  ScriptedJobDialog dialog;
  PrintJob job(store, GraphicSettings(2), sink, dialog);
  job.SetCanvasMaker([](int w, int h) { return std::make_unique<FakeCanvas>(w, h); });
  EXPECT_EQ(job.Run(), Sent::Stop);
  // The sink holds exactly the twenty buffers taken before the cancel, so the job writes nothing
  // more after Stop.
  EXPECT_EQ(sink.BufferCount(), 20u);
}

}  // namespace
}  // namespace kelvora
