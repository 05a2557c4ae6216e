// The marker shared through CUPS, end to end: a private cupsd with a queue on the kelvora
// backend whose device is a pseudo-terminal; jobs from kelvora-cli print --queue, from lp (a
// label project file and a printer stream, with job options, many copies), from the window, a
// cancelled job, jobs that wait for a busy port, a queue whose port is no device. The printer
// gets exactly the bytes of kelvora-cli stream, or a part of them that ends between two labels.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <thread>

#include "cli/run_tool.h"
#include "platform/gbk.h"
#include "platform/ini_profile.h"
#include "print/link/headless_link_host.h"
#include "print/stream/printer_commands.h"
#include "print/stream/stream_decoder.h"
#include "private_cupsd.h"
#include "qtplatform/qt_raster_canvas.h"
#include "support/fast_link_config.h"
#include "support/process.h"
#include "support/pty_pair.h"
#include "support/scripted_job_dialog.h"
#include "support/scripted_prompt.h"
#include "support/tcp_listener.h"
#include "support/unit_boundaries.h"
#include "ui/print_progress_dlg.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::RunTool;

constexpr char kQueue[] = "kelvora-test";

class CupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cupsd = std::make_unique<testing::PrivateCupsd>();
    if (cupsd->Missing()) GTEST_SKIP() << cupsd->Problem();
    ASSERT_EQ(cupsd->Problem(), "");
    testing::LetTheBackendUse(pty.SlavePath());
    pty.StartReading();
    std::string why;
    ASSERT_TRUE(cupsd->AddQueue(kQueue, "kelvora:" + pty.SlavePath() + "?handshake=1", why)) << why;
  }

  std::string MakeLab(const std::string& name, const std::string& json) {
    testing::WriteBytes(dir.File(name + ".json"), json);
    EXPECT_EQ(RunTool({"build", dir.File(name + ".json"), "-o", dir.File(name + ".lab")}).status,
              0);
    return dir.File(name + ".lab");
  }

  // What kelvora-cli stream makes of the file, kept as NAME.bin.
  std::string Stream(const std::string& lab, const std::string& name,
                     std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"stream", lab, "-o", dir.File(name + ".bin")};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_EQ(RunTool(args).status, 0);
    return testing::ReadBytes(dir.File(name + ".bin"));
  }

  // Waits until the printer has `expected` after what it had before; true when it got exactly
  // that (and nothing more arrives at once).
  ::testing::AssertionResult Receives(const std::string& expected) {
    const std::string got = pty.WaitFor(before + expected.size(), 60s);
    std::this_thread::sleep_for(300ms);
    const std::string all = pty.WaitFor(0, 0ms);
    const std::string part = all.substr(std::min(before, all.size()));
    before = all.size();
    if (part == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the printer got " << part.size()
                                         << " bytes, the stream has " << expected.size() << "\n"
                                         << cupsd->ErrorLog();
  }

  // "request id is kelvora-test-3 (1 file(s))" -> 3
  static int JobIdOf(const std::string& lpOutput, const std::string& queue) {
    std::smatch m;
    const std::regex id(queue + "-([0-9]+)");
    return std::regex_search(lpOutput, m, id) ? std::stoi(m[1]) : 0;
  }

  testing::TempDir dir;
  std::unique_ptr<testing::PrivateCupsd> cupsd;
  testing::PtyPair pty;
  size_t before = 0;
};

const char kTextJob[] =
    R"({"material":1,"diameter":4,"printMode":1,"pages":[)"
    R"({"content":"CABLE-\\A10103","length":"居中,30"},{"content":"X1\\nY2","rows":"2"}]})";
const char kGraphicJob[] = R"({"printMode":0,"pages":[{"content":"AB\\A10102","frame":"圆框"}]})";

TEST_F(CupsTest, KelvoraCliPrintsToTheQueue) {
  const std::string lab = MakeLab("g", kGraphicJob);
  const std::string expected = Stream(lab, "g");
  // The server named on the command line: no CUPS_SERVER, no client.conf.
  testing::Process print(
      KELVORA_CLI_PATH,
      {"kelvora-cli", "print", lab, "--queue", kQueue, "--server", cupsd->Server(), "--wait"}, {},
      "/dev/null", true);
  EXPECT_EQ(print.Wait(), 0) << print.Err() << cupsd->ErrorLog();
  EXPECT_GT(JobIdOf(print.Err(), kQueue), 0) << print.Err();
  EXPECT_NE(print.Err().find("打印完毕"), std::string::npos) << print.Err();
  EXPECT_TRUE(Receives(expected));

  // A queue that is not there, a server that is not there: the first line says which.
  const std::string nobody = "127.0.0.1:" + std::to_string(testing::UnusedTcpPort());
  struct Case {
    std::string queue, server, first;
  };
  const Case cases[] = {
      {"nowhere", cupsd->Server(), "没有队列 nowhere（CUPS 服务器 " + cupsd->Server() + "）\n"},
      {kQueue, nobody, "连不上 CUPS 服务器 " + nobody + "\n"},
  };
  for (const Case& c : cases) {
    testing::Process none(KELVORA_CLI_PATH,
                          {"kelvora-cli", "print", lab, "--queue", c.queue, "--server", c.server},
                          {}, "/dev/null", true);
    EXPECT_EQ(none.Wait(), 1);
    EXPECT_NE(none.Err().find(c.first + "CUPS:" + c.queue + " @ "), std::string::npos)
        << none.Err();
  }
}

TEST_F(CupsTest, LpOfALabelFileAndOfAStream) {
  const std::string text = MakeLab("t", kTextJob);
  const std::string graphic = MakeLab("g", kGraphicJob);
  struct Case {
    std::vector<std::string> lpArgs;
    std::string expected;
  };
  const Case cases[] = {
      {{"-o", "raw", text}, Stream(text, "t")},
      {{"-o", "raw", dir.File("g.bin")}, Stream(graphic, "g")},
      // The job options of the label project file.
      {{"-o", "raw", "-o", "kelvora-clear=0", "-o", "kelvora-data-only", "-n", "2", text},
       Stream(text, "t2", {"--clear", "0", "--data-only", "--copies", "2"})},
      {{"-o", "kelvora-mode=text", graphic}, Stream(graphic, "g2", {"--mode", "text"})},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"-d", kQueue};
    args.insert(args.end(), c.lpArgs.begin(), c.lpArgs.end());
    const testing::CommandResult lp = cupsd->Tool("lp", args);
    ASSERT_EQ(lp.status, 0) << lp.output;
    EXPECT_TRUE(Receives(c.expected)) << c.lpArgs.back();
  }
}

// Waits until the printer has taken nothing more for `quiet`; what it got.
std::string WhenQuiet(testing::PtyPair& pty, std::chrono::milliseconds quiet,
                      std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  std::string got = pty.WaitFor(0, 0ms);
  for (;;) {
    std::this_thread::sleep_for(quiet);
    const std::string now = pty.WaitFor(0, 0ms);
    if (now.size() == got.size() || std::chrono::steady_clock::now() > until) return now;
    got = now;
  }
}

// Waits until `lpstat` with `args` says `text`.
::testing::AssertionResult Lpstat(const testing::PrivateCupsd& cupsd,
                                  const std::vector<std::string>& args, const std::string& text) {
  const auto until = std::chrono::steady_clock::now() + 60s;
  std::string said;
  while (std::chrono::steady_clock::now() < until) {
    said = cupsd.Tool("lpstat", args).output;
    if (said.find(text) != std::string::npos) return ::testing::AssertionSuccess();
    std::this_thread::sleep_for(200ms);
  }
  return ::testing::AssertionFailure() << "lpstat never said " << text << ":\n"
                                       << said << "\n"
                                       << cupsd.ErrorLog();
}

// A CUPS cancel in the middle of a label: the label is finished, then the job ends; the next job
// of the queue reaches the printer whole.
TEST_F(CupsTest, CancelledJobEndsAfterTheLabelUnderWay) {
  testing::PtyPair slow;
  testing::LetTheBackendUse(slow.SlavePath());
  slow.StartReading();
  std::string why;
  ASSERT_TRUE(cupsd->AddQueue("kelvora-slow", "kelvora:" + slow.SlavePath() + "?sleep=50", why))
      << why;
  const std::string lab =
      MakeLab("long", R"({"printMode":0,"pages":[{"content":"CABLE-\\A10199"}]})");
  const std::string stream = Stream(lab, "long");
  const std::string text = MakeLab("t", kTextJob);
  const std::string next = Stream(text, "t");

  const testing::CommandResult lp = cupsd->Tool("lp", {"-d", "kelvora-slow", "-o", "raw", lab});
  ASSERT_EQ(lp.status, 0) << lp.output;
  const int id = JobIdOf(lp.output, "kelvora-slow");
  ASSERT_GT(id, 0) << lp.output;
  ASSERT_GE(slow.WaitFor(3000, 60s).size(), 3000u) << cupsd->ErrorLog();  // labels under way
  const testing::CommandResult cancel =
      cupsd->Tool("cancel", {"kelvora-slow-" + std::to_string(id)});
  ASSERT_EQ(cancel.status, 0) << cancel.output;
  const std::string got = WhenQuiet(slow, 2s, 60s);
  EXPECT_LT(got.size(), stream.size());
  EXPECT_TRUE(stream.compare(0, got.size(), got) == 0);
  EXPECT_TRUE(testing::IsUnitBoundary(stream, got.size())) << got.size();

  const testing::CommandResult second =
      cupsd->Tool("lp", {"-d", "kelvora-slow", "-o", "raw", text});
  ASSERT_EQ(second.status, 0) << second.output;
  const std::string all = slow.WaitFor(got.size() + next.size(), 60s);
  EXPECT_TRUE(all.substr(got.size()) == next) << cupsd->ErrorLog();
}

// The marker busy with another job (the window, the CLI, another queue): the queue's jobs wait in
// the backend, the reason in lpstat, and print in their order once the port is free. None is
// dropped or given back to the queue.
TEST_F(CupsTest, JobsWaitForABusyPortAndKeepTheirOrder) {
  testing::PtyPair port;
  testing::LetTheBackendUse(port.SlavePath());
  port.StartReading();
  std::string why;
  ASSERT_TRUE(cupsd->AddQueue("kelvora-shared",
                              "kelvora:" + port.SlavePath() + "?handshake=1&retry=1", why))
      << why;
  testing::ScriptedPrompt prompt;
  HeadlessLinkHost host(20ms);
  PrinterLink window(testing::FastLinkConfig(port.SlavePath()), prompt, host);
  window.OpenPrinterPort();
  const std::string graphic = MakeLab("g", kGraphicJob);
  const std::string text = MakeLab("t", kTextJob);
  for (const std::string& lab : {graphic, text}) {
    const testing::CommandResult lp = cupsd->Tool("lp", {"-d", "kelvora-shared", "-o", "raw", lab});
    ASSERT_EQ(lp.status, 0) << lp.output;
  }
  EXPECT_TRUE(Lpstat(*cupsd, {"-l", "-p", "kelvora-shared"}, "waiting for the printer"));
  std::this_thread::sleep_for(3s);  // several tries later, both jobs are still there
  const testing::CommandResult queued = cupsd->Tool("lpstat", {"-o", "kelvora-shared"});
  EXPECT_NE(queued.output.find("kelvora-shared-1"), std::string::npos) << queued.output;
  EXPECT_NE(queued.output.find("kelvora-shared-2"), std::string::npos) << queued.output;
  window.ClosePrinterPort();
  const std::string expected = Stream(graphic, "g") + Stream(text, "t");
  EXPECT_EQ(port.WaitFor(expected.size(), 60s).size(), expected.size());
  EXPECT_TRUE(port.WaitFor(expected.size(), 0ms) == expected);
  EXPECT_TRUE(Lpstat(*cupsd, {"-W", "completed", "-o", "kelvora-shared"}, "kelvora-shared-2"));
}

// A port that can never work stops the queue, and lpstat shows why.
TEST_F(CupsTest, PortThatIsNoDeviceStopsTheQueueWithItsReason) {
  const std::string folder = dir.File("folder");
  std::filesystem::create_directory(folder);
  ::chmod(dir.Path().c_str(), 0755);  // root's backend runs as lp
  std::string why;
  ASSERT_TRUE(cupsd->AddQueue("kelvora-wrong", "kelvora:" + folder, why)) << why;
  const testing::CommandResult lp =
      cupsd->Tool("lp", {"-d", "kelvora-wrong", "-o", "raw", MakeLab("g", kGraphicJob)});
  ASSERT_EQ(lp.status, 0) << lp.output;
  EXPECT_TRUE(Lpstat(*cupsd, {"-p", "kelvora-wrong"}, "disabled"));
  // (CUPS gives the backend the job's language, English here.)
  EXPECT_TRUE(
      Lpstat(*cupsd, {"-p", "kelvora-wrong"},
             "The port " + folder + " is not a printer device " + folder + ": Is a directory"));
}

// lp -n 25: the backend prints 25 copies in rounds of at most 10.
TEST_F(CupsTest, ManyCopiesInRoundsOfTen) {
  const std::string text = MakeLab("t", kTextJob);
  const std::string expected = Stream(text, "t10", {"--copies", "10"}) +
                               Stream(text, "t10b", {"--copies", "10"}) +
                               Stream(text, "t5", {"--copies", "5"});
  const testing::CommandResult lp =
      cupsd->Tool("lp", {"-d", kQueue, "-o", "raw", "-n", "25", text});
  ASSERT_EQ(lp.status, 0) << lp.output;
  EXPECT_TRUE(Receives(expected));
}

// kelvora-cli print --wait follows the job, and says when its queue is stopped and why.
TEST_F(CupsTest, WaitSaysWhenTheQueueIsStopped) {
  ASSERT_EQ(cupsd->Tool("cupsdisable", {"-r", "paper change", kQueue}).status, 0);
  const std::string lab = MakeLab("g", kGraphicJob);
  testing::Process print(
      KELVORA_CLI_PATH,
      {"kelvora-cli", "print", lab, "--queue", kQueue, "--server", cupsd->Server(), "--wait"}, {},
      "/dev/null", true);
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (print.Err().find("队列已停止：paper change") == std::string::npos &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_NE(print.Err().find("队列已停止：paper change"), std::string::npos) << print.Err();
  ASSERT_EQ(cupsd->Tool("cupsenable", {kQueue}).status, 0);
  EXPECT_EQ(print.Wait(), 0) << print.Err();
  EXPECT_TRUE(Receives(Stream(lab, "g")));
}

TEST_F(CupsTest, WindowSubmitsToTheQueueNamedInTheProfile) {
  PageStore pages;
  std::vector<LabelPage> list;
  for (const char* content : {"CABLE-\\A10103", "X1"}) {
    LabelPage p = LabelPage::NewPage();
    p[PageColumn::Number] = std::to_string(list.size() + 1);
    p[PageColumn::Content] = Utf8ToGbk(content);
    list.push_back(std::move(p));
  }
  pages.InsertPages(0, std::move(list), false);
  PrintSettings settings;  // text mode
  std::string expected;
  {
    CollectingSink sink;
    testing::ScriptedJobDialog dialog;
    PrintJob job(pages, settings, sink, dialog);
    ASSERT_EQ(job.Run(), Sent::Written);
    expected = sink.Bytes();
  }
  IniProfile profile;
  // The profile names the server too: no CUPS_SERVER, no client.conf.
  profile.SetText(std::string("[Printer]\nName=CUPS:") + kQueue + "\nServer=" + cupsd->Server() +
                  "\n");
  testing::ScriptedPrompt prompt;
  PrintProgressDlg dialog(pages, settings, profile, prompt, ScreenDpi{96, 96},
                          [](QDialog&) { return 0; });
  dialog.startButton()->click();  // the job runs, is sent and followed until it ends
  EXPECT_TRUE(dialog.Finished());
  EXPECT_TRUE(prompt.messages.empty()) << prompt.Texts().front();
  EXPECT_NE(dialog.StatusText().toStdString().find(std::string("CUPS 作业 ") + kQueue + "-"),
            std::string::npos);
  EXPECT_NE(dialog.StatusText().toStdString().find("打印完毕"), std::string::npos)
      << dialog.StatusText().toStdString();
  EXPECT_EQ(dialog.DestinationText().toStdString(),
            std::string("CUPS 队列 ") + kQueue + "（服务器 " + cupsd->Server() + "）");
  EXPECT_TRUE(Receives(expected));
}

}  // namespace
}  // namespace kelvora
