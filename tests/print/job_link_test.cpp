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
#include "support/scripted_job_dialog.h"
#include "support/temp_dir.h"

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
    p[PAGECOL_NUMBER] = std::to_string(pages.size() + 1);
    p[PAGECOL_CONTENT] = Utf8ToGbk(c);
    pages.push_back(std::move(p));
  }
  pages[1][PAGECOL_ROWS] = "2";
  pages[2][PAGECOL_FRAME] = Utf8ToGbk("圆框");
  store.InsertPages(0, std::move(pages), false);
}

// The job's bytes when nothing waits: the reference.
std::string Collected(const PageStore& store, const PrintSettings& s) {
  CollectingSink sink;
  ScriptedJobDialog dialog;
  PrintJob job(store, s, sink, dialog);
  job.SetCanvasMaker([](int w, int h) { return std::make_unique<testing::FakeCanvas>(w, h); });
  EXPECT_EQ(job.Run(), 0);
  return sink.Bytes();
}

TEST(JobOnThePort, PseudoTerminalGetsTheStreamByteForByte) {
  PageStore store;
  AddPages(store);
  for (int mode : {PRINTMODE_TEXT, PRINTMODE_GRAPHIC}) {
    PrintSettings s;
    s.m_nPrintMode = mode;
    s.m_nCopies = 2;
    const std::string expected = Collected(store, s);
    ASSERT_FALSE(expected.empty());

    testing::PtyPair pty;
    pty.StartReading();
    ScriptedJobDialog dialog;
    HeadlessLinkHost host(20ms);
    PrinterLink link(FastLinkConfig(pty.SlavePath(), mode == PRINTMODE_TEXT), dialog, host);
    PrintJob job(store, s, link, dialog);
    job.SetCanvasMaker([](int w, int h) { return std::make_unique<testing::FakeCanvas>(w, h); });
    const StartedJob started = StartPrintJob(link, job, dialog, 0ms);
    EXPECT_TRUE(started.portOpened) << mode;
    EXPECT_EQ(started.result, 0) << mode;
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(pty.WaitFor(expected.size(), 10s), expected) << mode;
    // The only message: the Chinese characters of page 3 in text mode.
    EXPECT_EQ(dialog.prompt.messages.size(), mode == PRINTMODE_TEXT ? 1u : 0u) << mode;
  }
}

TEST(JobOnThePort, PortThatDoesNotOpenIsOneMessage) {
  testing::TempDir dir;
  testing::WriteBytes(dir.File("plain"), "");
  PageStore store;
  AddPages(store);
  PrintSettings s;
  for (const std::string& path : {dir.File("missing"), dir.File("plain")}) {
    ScriptedJobDialog dialog;
    HeadlessLinkHost host(20ms);
    PrinterLink link(FastLinkConfig(path, true), dialog, host);
    PrintJob job(store, s, link, dialog);
    const StartedJob started = StartPrintJob(link, job, dialog, 0ms);
    EXPECT_FALSE(started.portOpened);
    EXPECT_NE(started.portDetail.find(path), std::string::npos) << started.portDetail;
    // The product's text, and the system's reason on a second line.
    EXPECT_EQ(dialog.prompt.Texts(),
              std::vector<std::string>{std::string(Text(Msg::OpenPortError)) + "\n" +
                                       started.portDetail});
    EXPECT_EQ(dialog.prompt.messages[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(dialog.fields.empty());
  }
}

TEST(JobOnThePort, CancelDuringAStallEndsTheJobPromptly) {
  PageStore store;
  AddPages(store);
  PrintSettings s;
  s.m_nPrintMode = PRINTMODE_GRAPHIC;
  s.m_nCopies = 10;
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
  EXPECT_EQ(started.result, 1);
  EXPECT_TRUE(link.IsCancelled());
  EXPECT_FALSE(link.Failed());
  EXPECT_LT(dialog.fields.back().copiesPrinted, 40);
  EXPECT_TRUE(dialog.prompt.messages.empty());
}

}  // namespace
}  // namespace kelvora
