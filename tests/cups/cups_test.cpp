// The marker shared through CUPS, end to end: a private cupsd with a queue on the kelvora
// backend whose device is a pseudo-terminal; jobs from kelvora-cli print --queue, from lp (a
// label project file and a printer stream, with job options), from the window, and a cancelled
// job. The printer gets exactly the bytes of kelvora-cli stream, or a part of them that ends
// between two commands.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <regex>
#include <thread>

#include "cli/run_tool.h"
#include "platform/gbk.h"
#include "platform/ini_profile.h"
#include "print/stream/printer_commands.h"
#include "print/stream/stream_decoder.h"
#include "private_cupsd.h"
#include "qtplatform/qt_raster_canvas.h"
#include "support/process.h"
#include "support/pty_pair.h"
#include "support/scripted_job_dialog.h"
#include "support/scripted_prompt.h"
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
  testing::Process print(KELVORA_CLI_PATH,
                         {"kelvora-cli", "print", lab, "--queue", kQueue, "--wait"},
                         {cupsd->ServerEnv()}, "/dev/null", true);
  EXPECT_EQ(print.Wait(), 0) << print.Err() << cupsd->ErrorLog();
  EXPECT_GT(JobIdOf(print.Err(), kQueue), 0) << print.Err();
  EXPECT_NE(print.Err().find("打印完毕"), std::string::npos) << print.Err();
  EXPECT_TRUE(Receives(expected));

  // A queue that is not there: the port does not open.
  testing::Process none(KELVORA_CLI_PATH, {"kelvora-cli", "print", lab, "--queue", "nowhere"},
                        {cupsd->ServerEnv()}, "/dev/null", true);
  EXPECT_EQ(none.Wait(), 1);
  EXPECT_NE(none.Err().find("打开端口出错，请查看正打开的端口是否正在被使用。\nCUPS:nowhere: "),
            std::string::npos)
      << none.Err();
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

// Where the printer may stop without a command cut in two: after any command, and in a raster
// block after its header and after each column group.
bool AtACommandBoundary(const std::string& stream, size_t at) {
  if (at == 0 || at == stream.size()) return true;
  for (const DecodedCommand& c : DecodeStream(stream)) {
    if (c.offset == at) return true;
    if (c.kind != DecodedCommand::Kind::Raster) continue;
    const size_t raster = c.offset + 2 + c.payload.size();
    if (at >= raster && at <= raster + c.raster.size() && (at - raster) % RASTER_GROUP_BYTES == 0) {
      return true;
    }
  }
  return false;
}

TEST_F(CupsTest, CancelledJobEndsBetweenTwoCommands) {
  testing::PtyPair slow;
  testing::LetTheBackendUse(slow.SlavePath());
  slow.StartReading();
  std::string why;
  ASSERT_TRUE(cupsd->AddQueue("kelvora-slow", "kelvora:" + slow.SlavePath() + "?sleep=50", why))
      << why;
  const std::string lab =
      MakeLab("long", R"({"printMode":0,"pages":[{"content":"CABLE-\\A10199"}]})");
  const std::string stream = Stream(lab, "long");

  const testing::CommandResult lp = cupsd->Tool("lp", {"-d", "kelvora-slow", "-o", "raw", lab});
  ASSERT_EQ(lp.status, 0) << lp.output;
  const int id = JobIdOf(lp.output, "kelvora-slow");
  ASSERT_GT(id, 0) << lp.output;
  ASSERT_GE(slow.WaitFor(3000, 60s).size(), 3000u) << cupsd->ErrorLog();  // labels under way
  const testing::CommandResult cancel =
      cupsd->Tool("cancel", {"kelvora-slow-" + std::to_string(id)});
  ASSERT_EQ(cancel.status, 0) << cancel.output;

  // The backend has gone once the job is among the ended ones.
  const auto until = std::chrono::steady_clock::now() + 30s;
  for (;;) {
    const testing::CommandResult ended = cupsd->Tool("lpstat", {"-W", "completed", "-o"});
    if (ended.output.find("kelvora-slow-" + std::to_string(id)) != std::string::npos) break;
    ASSERT_LT(std::chrono::steady_clock::now(), until) << cupsd->ErrorLog();
    std::this_thread::sleep_for(200ms);
  }
  std::this_thread::sleep_for(1s);
  const std::string got = slow.WaitFor(0, 0ms);
  EXPECT_LT(got.size(), stream.size());
  EXPECT_TRUE(stream.compare(0, got.size(), got) == 0);
  EXPECT_TRUE(AtACommandBoundary(stream, got.size())) << got.size();
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(slow.WaitFor(0, 0ms).size(), got.size());  // nothing more after the cancel
}

TEST_F(CupsTest, WindowSubmitsToTheQueueNamedInTheProfile) {
  // libcups of this process asks the private server.
  ::setenv("CUPS_SERVER", cupsd->Server().c_str(), 1);
  PageStore pages;
  std::vector<LabelPage> list;
  for (const char* content : {"CABLE-\\A10103", "X1"}) {
    LabelPage p = LabelPage::NewPage();
    p[PAGECOL_NUMBER] = std::to_string(list.size() + 1);
    p[PAGECOL_CONTENT] = Utf8ToGbk(content);
    list.push_back(std::move(p));
  }
  pages.InsertPages(0, std::move(list), false);
  PrintSettings settings;  // text mode
  std::string expected;
  {
    CollectingSink sink;
    testing::ScriptedJobDialog dialog;
    PrintJob job(pages, settings, sink, dialog);
    ASSERT_EQ(job.Run(), 0);
    expected = sink.Bytes();
  }
  IniProfile profile;
  profile.SetText(std::string("[Printer]\nName=CUPS:") + kQueue + "\n");
  testing::ScriptedPrompt prompt;
  CPrintProgressDlg dialog(pages, settings, profile, prompt, ScreenDpi{96, 96},
                           [](QDialog&) { return 0; });
  dialog.startButton()->click();  // the job runs, is sent and followed until it ends
  EXPECT_TRUE(dialog.Finished());
  EXPECT_TRUE(prompt.messages.empty()) << prompt.Texts().front();
  EXPECT_NE(dialog.StatusText().toStdString().find(std::string("CUPS 作业 ") + kQueue + "-"),
            std::string::npos);
  EXPECT_NE(dialog.StatusText().toStdString().find("打印完毕"), std::string::npos)
      << dialog.StatusText().toStdString();
  EXPECT_TRUE(Receives(expected));
  ::unsetenv("CUPS_SERVER");
}

}  // namespace
}  // namespace kelvora
