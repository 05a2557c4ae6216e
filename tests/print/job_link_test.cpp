// A whole job through the real port, writer thread and link: the printer gets exactly the bytes
// the job builds.
#include <gtest/gtest.h>

#include "fake_canvas.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "print/job/print_start.h"
#include "print/link/headless_link_host.h"
#include "support/fast_link_config.h"
#include "support/pty_pair.h"
#include "support/scoped_language.h"
#include "support/scripted_job_dialog.h"
#include "support/temp_dir.h"
#include "support/unit_boundaries.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedJobDialog;

using testing::FastLinkConfig;

void AddPages(PageStore& store) {
  const char* contents[] = {"CABLE-\\A10110", "X1\\nY2", "线缆", "\\Wad"};
  std::vector<LabelPage> pages;
  for (const char* c : contents) {
    LabelPage p = LabelPage::NewPage();
    p[PageColumn::Number] = std::to_string(pages.size() + 1);
    p[PageColumn::Content] = Utf8ToGbk(c);
    pages.push_back(std::move(p));
  }
  pages[1][PageColumn::Rows] = "2";
  pages[2][PageColumn::Frame] = Utf8ToGbk("圆框");
  store.InsertPages(0, std::move(pages), false);
}

// The job's bytes when nothing waits: the reference.
std::string Collected(const PageStore& store, const PrintSettings& s) {
  CollectingSink sink;
  ScriptedJobDialog dialog;
  PrintJob job(store, s, sink, dialog);
  job.SetCanvasMaker([](int w, int h) { return std::make_unique<testing::FakeCanvas>(w, h); });
  EXPECT_EQ(job.Run(), Sent::Written);
  return sink.Bytes();
}

TEST(JobOnThePort, PseudoTerminalGetsTheStreamByteForByte) {
  PageStore store;
  AddPages(store);
  for (PrintMode mode : {PrintMode::Text, PrintMode::Graphic}) {
    PrintSettings s;
    s.printMode = mode;
    s.copies = 2;
    const std::string expected = Collected(store, s);
    ASSERT_FALSE(expected.empty());

    testing::PtyPair pty;
    pty.StartReading();
    ScriptedJobDialog dialog;
    HeadlessLinkHost host(20ms);
    PrinterLink link(FastLinkConfig(pty.SlavePath(), mode == PrintMode::Text), dialog, host);
    PrintJob job(store, s, link, dialog);
    job.SetCanvasMaker([](int w, int h) { return std::make_unique<testing::FakeCanvas>(w, h); });
    const StartedJob started = StartPrintJob(link, job, dialog, 0ms);
    EXPECT_TRUE(started.portOpened) << static_cast<int>(mode);
    EXPECT_EQ(started.result, Sent::Written) << static_cast<int>(mode);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(pty.WaitFor(expected.size(), 10s), expected) << static_cast<int>(mode);
    // The only message: the Chinese characters of page 3 in text mode.
    EXPECT_EQ(dialog.prompt.messages.size(), mode == PrintMode::Text ? 1u : 0u)
        << static_cast<int>(mode);
  }
}

TEST(JobOnThePort, PortThatDoesNotOpenIsOneMessageWithItsCauseFirst) {
  testing::TempDir dir;
  testing::WriteBytes(dir.File("plain"), "");
  testing::PtyPair held;
  ScriptedJobDialog otherDialog;
  HeadlessLinkHost otherHost(20ms);
  PrinterLink other(FastLinkConfig(held.SlavePath(), true), otherDialog, otherHost);
  other.OpenPrinterPort();
  PageStore store;
  AddPages(store);
  PrintSettings s;
  struct Case {
    std::string path;
    Language language;
    std::string first;  // the message's first line
  };
  const Case cases[] = {
      {dir.File("missing"), Language::Chinese, "找不到端口 " + dir.File("missing")},
      {dir.File("missing"), Language::English, "Cannot find the port " + dir.File("missing")},
      {dir.File("plain"), Language::Chinese, "端口 " + dir.File("plain") + " 不是打印机设备"},
      {dir.Path(), Language::English, "The port " + dir.Path() + " is not a printer device"},
      // In use: the product's own words fit.
      {held.SlavePath(), Language::Chinese, Text(Msg::OpenPortError, Language::Chinese)},
  };
  for (const Case& c : cases) {
    ScopedLanguage language(c.language);
    ScriptedJobDialog dialog;
    HeadlessLinkHost host(20ms);
    PrinterLink link(FastLinkConfig(c.path, true), dialog, host);
    PrintJob job(store, s, link, dialog);
    const StartedJob started = StartPrintJob(link, job, dialog, 0ms);
    EXPECT_FALSE(started.portOpened);
    EXPECT_NE(started.portDetail.find(c.path), std::string::npos) << started.portDetail;
    // The cause, and the device with the system's reason on a second line.
    EXPECT_EQ(dialog.prompt.Texts(), std::vector<std::string>{c.first + "\n" + started.portDetail});
    EXPECT_EQ(dialog.prompt.messages[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(dialog.fields.empty());
  }
  other.ClosePrinterPort();
}

// A host that asks the job to stop once `after` buffers have been handed over (`asks` times).
struct StoppingHost : HeadlessLinkHost {
  StoppingHost() : HeadlessLinkHost(20ms) {}
  void ShowLinkStatus(const std::string& text) override {
    HeadlessLinkHost::ShowLinkStatus(text);
    if (text != Text(Msg::StatusWriteStarted) || link == nullptr || ++started != after) return;
    for (int i = 0; i < asks; ++i) link->Cancel();
    sentWhenAsked = link->Tally().totalBytes;
  }
  PrinterLink* link = nullptr;
  int after = 0;
  int asks = 1;
  int started = 0;
  size_t sentWhenAsked = 0;
};

// However far a job got when it was asked to stop, the printer is left between two units (the
// label under way is finished), and the next job reaches it whole and readable.
TEST(JobOnThePort, StopEndsAfterTheLabelUnderWayAndTheNextJobPrintsWhole) {
  PageStore store;
  AddPages(store);
  for (PrintMode mode : {PrintMode::Graphic, PrintMode::Text}) {
    PrintSettings s;
    s.printMode = mode;
    s.copies = 2;
    const std::string first = Collected(store, s);
    s.copies = 1;
    const std::string second = Collected(store, s);
    // From the clear commands into the first label, deep inside later ones, and near the end.
    for (int after : {2, 4, 9, 23, 50, 77, 131}) {
      testing::PtyPair pty;
      pty.StartReading();
      {
        ScriptedJobDialog dialog;
        StoppingHost host;
        host.after = after;
        PrinterLink link(FastLinkConfig(pty.SlavePath(), mode == PrintMode::Text), dialog, host);
        host.link = &link;
        PrintSettings s2 = s;
        s2.copies = 2;
        PrintJob job(store, s2, link, dialog);
        job.SetCanvasMaker(
            [](int w, int h) { return std::make_unique<testing::FakeCanvas>(w, h); });
        const StartedJob started = StartPrintJob(link, job, dialog, 0ms);
        ASSERT_TRUE(started.portOpened);
        const std::string got = pty.WaitFor(link.Tally().totalBytes, 10s);
        ASSERT_EQ(got.size(), link.Tally().totalBytes) << static_cast<int>(mode) << "/" << after;
        EXPECT_TRUE(first.compare(0, got.size(), got) == 0)
            << static_cast<int>(mode) << "/" << after;
        // The unit under way when the stop came is finished, and nothing after it is sent. The
        // stop came while a buffer was under way, whose first byte is at most the bytes written
        // then: its unit ends at the next boundary, or at the one after when the buffer began a
        // unit and had not been written yet.
        const std::vector<size_t> ends = testing::UnitBoundaries(first);
        const auto at = std::lower_bound(ends.begin(), ends.end(), host.sentWhenAsked);
        if (after <= host.started) {
          ASSERT_NE(at, ends.end());
          EXPECT_TRUE(got.size() == *at ||
                      (*at == host.sentWhenAsked && at + 1 != ends.end() && got.size() == at[1]))
              << "mode " << static_cast<int>(mode) << ", stopped after " << after
              << " buffers at byte " << host.sentWhenAsked << ", ended at " << got.size();
        }
        const JobOutcome& o = started.outcome;
        if (after <= host.started && got.size() < first.size()) {
          EXPECT_EQ(o.end, JobEnd::Cancelled) << static_cast<int>(mode) << "/" << after;
        }
        EXPECT_FALSE(o.partial);
        EXPECT_EQ(o.count.labels, mode == PrintMode::Graphic);
        EXPECT_EQ(o.count.sent, testing::UnitsIn(first, got.size()))
            << static_cast<int>(mode) << "/" << after;
        EXPECT_EQ(o.count.total, testing::UnitsIn(first, first.size()));
      }
      const size_t before = pty.WaitFor(0, 0ms).size();
      ScriptedJobDialog dialog;
      HeadlessLinkHost host(20ms);
      PrinterLink link(FastLinkConfig(pty.SlavePath(), mode == PrintMode::Text), dialog, host);
      PrintJob job(store, s, link, dialog);
      job.SetCanvasMaker([](int w, int h) { return std::make_unique<testing::FakeCanvas>(w, h); });
      EXPECT_EQ(StartPrintJob(link, job, dialog, 0ms).outcome.end, JobEnd::Printed);
      const std::string all = pty.WaitFor(before + second.size(), 10s);
      EXPECT_TRUE(all.substr(before) == second) << static_cast<int>(mode) << "/" << after;
      // Everything the printer got reads as whole commands, the second job's exactly.
      const std::vector<DecodedCommand> decoded = DecodeStream(all);
      EXPECT_TRUE(std::none_of(
          decoded.begin(), decoded.end(),
          [](const DecodedCommand& c) { return c.kind == DecodedCommand::Kind::Error; }))
          << static_cast<int>(mode) << "/" << after;
    }
  }
}

TEST(JobOnThePort, StopAskedTwiceEndsAtOnce) {
  PageStore store;
  AddPages(store);
  PrintSettings s;
  s.printMode = PrintMode::Graphic;
  const std::string stream = Collected(store, s);
  testing::PtyPair pty;
  pty.StartReading();
  ScriptedJobDialog dialog;
  StoppingHost host;
  host.after = 9;  // inside the first label
  host.asks = 2;
  PrinterLink link(FastLinkConfig(pty.SlavePath()), dialog, host);
  host.link = &link;
  PrintJob job(store, s, link, dialog);
  job.SetCanvasMaker([](int w, int h) { return std::make_unique<testing::FakeCanvas>(w, h); });
  const StartedJob started = StartPrintJob(link, job, dialog, 0ms);
  EXPECT_EQ(started.outcome.end, JobEnd::Cancelled);
  EXPECT_TRUE(started.outcome.partial);
  EXPECT_EQ(started.outcome.count.sent, 0);
  EXPECT_FALSE(testing::IsUnitBoundary(stream, link.Tally().totalBytes));
  EXPECT_EQ(JobOutcomeText(started.outcome),
            "打印已取消：在第 0 个标签（共 16 个）之后停止。\n打印机不再接收数据，它还存有第 1 "
            "个标签的一部分：下次打印前请先关闭打印机电源，再重新打开。");
}

TEST(JobOutcome, Texts) {
  struct Case {
    JobOutcome outcome;
    Language language;
    const char* text;
  };
  const Case cases[] = {
      {{JobEnd::Printed, {true, 12, 12}, false}, Language::Chinese, "打印完毕"},
      {{JobEnd::Cancelled, {true, 3, 12}, false},
       Language::English,
       "Printing cancelled after label 3 of 12."},
      {{JobEnd::Cancelled, {false, 2, 5}, false},
       Language::Chinese,
       "打印已取消：在第 2 页（共 5 页）之后停止。"},
      {{JobEnd::Stopped, {false, 2, 5}, true},
       Language::English,
       "Printing stopped after page 2 of 5.\nThe printer took no more data and holds part of "
       "page 3: switch it off and on before the next job."},
      {{JobEnd::Stopped, {true, 4000000000LL, 9000000000LL}, false},
       Language::English,
       "Printing stopped after label 4000000000 of 9000000000."},
  };
  for (const Case& c : cases) {
    ScopedLanguage language(c.language);
    EXPECT_EQ(JobOutcomeText(c.outcome), c.text);
  }
}

TEST(JobOnThePort, CancelDuringAStallEndsTheJobPromptly) {
  PageStore store;
  AddPages(store);
  PrintSettings s;
  s.printMode = PrintMode::Graphic;
  s.copies = 10;
  testing::PtyPair pty;  // nobody reads: the terminal's buffer fills up
  ScriptedJobDialog dialog;
  struct CancellingHost : HeadlessLinkHost {
    CancellingHost() : HeadlessLinkHost(20ms) {}
    void ShowLinkStatus(const std::string& text) override {
      HeadlessLinkHost::ShowLinkStatus(text);
      if (text == Text(Msg::StatusSendingLong) && link) link->Cancel();
    }
    PrinterLink* link = nullptr;
  } host;
  // One second per reading of the clock, so the watchdog moves on at every tick.
  PrinterLink link(FastLinkConfig(pty.SlavePath(), false), dialog, host,
                   [n = int64_t{0}]() mutable { return n++; });
  host.link = &link;
  PrintJob job(store, s, link, dialog);
  job.SetCanvasMaker([](int w, int h) { return std::make_unique<testing::FakeCanvas>(w, h); });
  const auto start = std::chrono::steady_clock::now();
  const StartedJob started = StartPrintJob(link, job, dialog, 0ms);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_TRUE(started.portOpened);
  EXPECT_EQ(started.result, Sent::Stop);
  EXPECT_TRUE(link.IsCancelled());
  EXPECT_FALSE(link.Failed());
  EXPECT_LT(dialog.fields.back().copiesPrinted, 10);
  EXPECT_TRUE(dialog.prompt.messages.empty());
  // The label under way could not be finished: the outcome says what the printer holds.
  EXPECT_EQ(started.outcome.end, JobEnd::Cancelled);
  EXPECT_TRUE(started.outcome.partial);
  EXPECT_NE(JobOutcomeText(started.outcome).find("下次打印前请先关闭打印机电源"),
            std::string::npos);
}

}  // namespace
}  // namespace kelvora
