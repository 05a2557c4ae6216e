// The link end to end: real port devices, the real writer thread, short pauses.
#include "print/link/printer_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "platform/messages.h"
#include "print/link/headless_link_host.h"
#include "print/stream/printer_commands.h"
#include "support/fast_link_config.h"
#include "support/pty_pair.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::PtyPair;
using testing::ScriptedPrompt;

using testing::FastLinkConfig;

// Keeps everything shown; a hook may act on a status (cancel, pull the cable).
class RecordingHost : public HeadlessLinkHost {
 public:
  RecordingHost() : HeadlessLinkHost(20ms) {}
  void ShowLinkStatus(const std::string& text) override {
    HeadlessLinkHost::ShowLinkStatus(text);
    statuses.push_back(text);
    if (onStatus) onStatus(text);
  }
  void ShowLinkIcon(LinkIcon icon) override {
    HeadlessLinkHost::ShowLinkIcon(icon);
    icons.push_back(icon);
  }
  // The statuses since the last hand-over began.
  std::vector<std::string> LastBufferStatuses() const {
    auto start = std::find(statuses.rbegin(), statuses.rend(), Text(Msg::StatusWriteStarted));
    return {start.base(), statuses.end()};
  }
  std::vector<std::string> statuses;
  std::vector<LinkIcon> icons;
  std::function<void(const std::string&)> onStatus;
};

// One second per reading: the watchdog sees a second pass at every tick.
SecondsClock TickingClock() {
  return [n = int64_t{0}]() mutable { return n++; };
}

struct Job {
  explicit Job(const std::string& device, SecondsClock clock = {})
      : link(FastLinkConfig(device), prompt, host, std::move(clock)) {}
  ScriptedPrompt prompt;
  RecordingHost host;
  PrinterLink link;
};

// Fills a stalled port: 1 KB raw blocks until one does not get through.
Sent SendUntilStopped(PrinterLink& link, int* sent) {
  const std::string block(1024, 'x');
  Sent result = Sent::Written;
  for (*sent = 0; *sent < 1000; ++*sent) {
    result = SendCommand(link, CMD_RAW_TEXT, block);
    if (result != Sent::Written) break;
  }
  return result;
}

std::vector<PrinterCommand> SampleJob() {
  std::string ink(128, '\0');
  // Bytes a terminal would change unless it is raw.
  ink[0] = '\n';
  ink[1] = '\r';
  ink[2] = 0x03;
  ink[3] = 0x7f;
  ink[4] = 0x1b;
  std::string longText;
  for (int i = 0; i < 2500; ++i) longText.push_back(static_cast<char>(0x20 + i % 90));
  return {ClearCommand(),
          ClearCommand(),
          ClearCommand(),
          DirectionCommand(TextDirection::Horizontal),
          FrameCommand(FrameShape::Square),
          FontSizeCommand(3),
          RowsCommand(2),
          SpacingCommand(CharSpacing::Narrow),
          LeftLengthCommand(30, '5'),
          RepeatCommand(0),
          RepeatCommand(12),
          RawTextCommand("AB\n"),
          RowBreakCommand(),
          RawTextCommand(longText),
          PageEndCommand(),
          RasterHeaderCommand(1, 4, 1, 7 * 128),
          BlankGroupCommand(),
          BlankGroupCommand(),
          BlankGroupCommand(),
          RasterGroupCommand(ink),
          BlankGroupCommand(),
          BlankGroupCommand(),
          BlankGroupCommand(),
          PrintCommand(1, 4, 3)};
}

TEST(PrinterLink, JobReachesAPseudoTerminalByteForByte) {
  PtyPair pty;
  pty.StartReading();
  Job job(pty.SlavePath());
  job.link.OpenPrinterPort();
  ASSERT_TRUE(job.link.PortOpen());

  CollectingSink expected;
  for (const PrinterCommand& c : SampleJob()) {
    EXPECT_EQ(SendCommand(job.link, c), Sent::Written);
    (void)SendCommand(expected, c);
  }
  EXPECT_FALSE(job.link.Busy());
  job.link.ClosePrinterPort();
  EXPECT_FALSE(job.link.PortOpen());

  EXPECT_EQ(pty.WaitFor(expected.Bytes().size(), 5s), expected.Bytes());
  EXPECT_TRUE(job.prompt.messages.empty());
  EXPECT_EQ(job.link.Tally().totalBytes, expected.Bytes().size());

  // Every buffer starts; a buffer written is no page sent, so the link says nothing of pages.
  int started = 0, done = 0;
  for (const std::string& s : job.host.statuses) {
    if (s == Text(Msg::StatusWriteStarted)) ++started;
    if (s.rfind(Text(Msg::StatusWriteDone), 0) == 0) ++done;
  }
  EXPECT_EQ(started, static_cast<int>(expected.BufferCount()));
  EXPECT_EQ(done, 0);
  EXPECT_EQ(job.host.Icon(), LinkIcon::Idle);
}

TEST(PrinterLink, StalledReaderShowsTheWatchdogAndCancelEndsPromptly) {
  PtyPair pty;  // nobody reads: the terminal's buffer fills up
  Job job(pty.SlavePath(), TickingClock());
  job.host.onStatus = [&](const std::string& s) {
    if (s == Text(Msg::StatusStalled)) job.link.Cancel();
  };
  job.link.OpenPrinterPort();
  int sent = 0;
  EXPECT_EQ(SendUntilStopped(job.link, &sent), Sent::Stop);
  ASSERT_LT(sent, 1000);
  const auto cancelled = std::chrono::steady_clock::now();
  job.link.ClosePrinterPort();
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 1s);

  std::vector<std::string> seen = job.host.LastBufferStatuses();
  const std::vector<std::string> states = {Text(Msg::StatusSending), Text(Msg::StatusSendingLong),
                                           Text(Msg::StatusStalled)};
  auto at = seen.begin();
  for (const std::string& s : states) {
    at = std::find(at, seen.end(), s);
    EXPECT_NE(at, seen.end()) << s;
  }
  EXPECT_EQ(job.host.Icon(), LinkIcon::Error);
  EXPECT_TRUE(job.prompt.messages.empty());  // a stall is not a write error

  // What reached the port is exactly what the tally says, nothing twice.
  const WriteTally tally = job.link.Tally();
  EXPECT_EQ(tally.lastBufferSize, 1024u);
  EXPECT_LT(tally.lastBufferWritten, 1024u);
  EXPECT_EQ(tally.totalBytes, static_cast<uint64_t>(sent) * 1024 + tally.lastBufferWritten);
  std::string got;
  const auto until = std::chrono::steady_clock::now() + 2s;
  while (got.size() < tally.totalBytes && std::chrono::steady_clock::now() < until) {
    got += pty.Drain();
  }
  EXPECT_EQ(got, std::string(tally.totalBytes, 'x'));
  EXPECT_NE(CommandTallyText(tally).find("/1024 字节"), std::string::npos);
}

TEST(PrinterLink, ReaderThatGoesAwayIsAWriteError) {
  // The reader is gone before the write, or goes while the write waits for room.
  for (bool whileWaiting : {false, true}) {
    PtyPair pty;
    Job job(pty.SlavePath(), TickingClock());
    job.link.OpenPrinterPort();
    int sent = 0;
    if (whileWaiting) {
      job.host.onStatus = [&](const std::string& s) {
        if (s == Text(Msg::StatusSendingLong)) pty.CloseMaster();
      };
      EXPECT_EQ(SendUntilStopped(job.link, &sent), Sent::Stop);
      EXPECT_LT(sent, 1000);
    } else {
      pty.CloseMaster();
      EXPECT_EQ(SendCommand(job.link, ClearCommand()), Sent::Stop);
    }
    EXPECT_TRUE(job.link.Failed()) << whileWaiting;
    EXPECT_TRUE(job.link.IsCancelled());
    EXPECT_EQ(job.prompt.Texts(), std::vector<std::string>{Text(Msg::WriteError)}) << whileWaiting;
    EXPECT_EQ(job.prompt.messages[0].caption, "提示信息");
    EXPECT_EQ(job.prompt.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(job.host.Icon(), LinkIcon::Error);
    // The job ends at its next command.
    EXPECT_EQ(SendCommand(job.link, PageEndCommand()), Sent::Stop);
    job.link.ClosePrinterPort();
  }
}

TEST(PrinterLink, FullDeviceIsPaperOutAndDoesNotHang) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  Job job("/dev/full", TickingClock());
  job.host.onStatus = [&](const std::string& s) {
    if (s == Text(Msg::StatusStalled)) job.link.Cancel();
  };
  job.link.OpenPrinterPort();
  EXPECT_EQ(SendCommand(job.link, ClearCommand()), Sent::Stop);
  const auto cancelled = std::chrono::steady_clock::now();
  job.link.ClosePrinterPort();
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 1s);
  EXPECT_FALSE(job.link.Failed());
  EXPECT_TRUE(job.prompt.messages.empty());
  EXPECT_EQ(job.host.Status(), Text(Msg::StatusStalled));
  EXPECT_EQ(job.link.Tally().totalBytes, 0u);
  EXPECT_EQ(job.link.Tally().lastBufferSize, 2u);
}

TEST(PrinterLink, OpeningFailuresAndSecondOpen) {
  testing::TempDir dir;
  testing::WriteBytes(dir.File("plain"), "");
  for (auto [path, text] : {std::pair{dir.File("missing"), Text(Msg::PortOpenFailed)},
                            std::pair{dir.File("plain"), Text(Msg::NotParallelPort)}}) {
    Job job(path);
    try {
      job.link.OpenPrinterPort();
      ADD_FAILURE() << path;
    } catch (const PortError& e) {
      EXPECT_STREQ(e.what(), text);
    }
    EXPECT_FALSE(job.link.PortOpen());
    EXPECT_EQ(SendCommand(job.link, ClearCommand()), Sent::Stop);  // no thread, nothing sent
  }

  PtyPair pty;
  Job job(pty.SlavePath());
  job.link.OpenPrinterPort();
  job.link.OpenPrinterPort();
  EXPECT_EQ(job.prompt.Texts(), std::vector<std::string>{Text(Msg::PortAlreadyOpen)});
  EXPECT_TRUE(job.link.PortOpen());
  // Cancelled: nothing more leaves.
  job.link.Cancel();
  EXPECT_EQ(SendCommand(job.link, ClearCommand()), Sent::Stop);
  job.link.ClosePrinterPort();
  EXPECT_EQ(pty.Drain(), "");
}

// The printer reads slower than a job writes: what the job before left on its way is still
// there when the next job opens the port, and reaches the printer before the next job's bytes.
TEST(PrinterLink, WhatTheJobBeforeLeftOnItsWayIsKept) {
  PtyPair pty;  // nobody reads until both jobs are through
  std::string expected;
  for (const char* text : {"FIRST JOB ", "SECOND JOB"}) {
    Job job(pty.SlavePath());
    job.link.OpenPrinterPort();
    ASSERT_EQ(SendCommand(job.link, RawTextCommand(text)), Sent::Written);
    job.link.ClosePrinterPort();
    expected += text;
  }
  std::string got;
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (got.size() < expected.size() && std::chrono::steady_clock::now() < until) {
    got += pty.Drain();
  }
  EXPECT_EQ(got, expected);
}

// With the printer's own hand-shake, nothing waits a fixed time: opening, each command and
// closing are as quick as the printer (these pauses would take minutes).
TEST(PrinterLink, HandshakeWaitsNoFixedTime) {
  PtyPair pty;
  pty.StartReading();
  LinkConfig config = FastLinkConfig(pty.SlavePath());
  config.handshake = true;
  config.sleepTime = 300;
  config.timings.openSettle = 60s;
  config.timings.stopGrace = 60s;
  ScriptedPrompt prompt;
  RecordingHost host;
  PrinterLink link(config, prompt, host);
  EXPECT_EQ(link.SettleAfterOpen(), 0ms);
  const auto start = std::chrono::steady_clock::now();
  link.OpenPrinterPort();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(SendCommand(link, RasterGroupCommand("")), Sent::Written);
  link.ClosePrinterPort();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  EXPECT_EQ(pty.WaitFor(20 * 128, 5s).size(), 20u * 128);
}

}  // namespace
}  // namespace kelvora
