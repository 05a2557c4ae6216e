// stream, render and print as a user runs them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "cli/commands.h"
#include "print/link/headless_link_host.h"
#include "print/link/printer_link.h"
#include "run_tool.h"
#include "support/fast_link_config.h"
#include "support/process.h"
#include "support/pty_pair.h"
#include "support/scripted_prompt.h"
#include "support/tcp_listener.h"
#include "support/scoped_language.h"
#include "support/temp_dir.h"
#include "support/unit_boundaries.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::Child;
using testing::TempDir;
using Lines = std::vector<std::string>;

using testing::Result;
using testing::RunTool;

// getline drops each \n, so a trailing newline adds no empty last line.
Lines SplitLines(const std::string& text) {
  Lines out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The commands of a stream file, as decode prints them.
Lines DecodeFile(const std::string& path) {
  Result r = RunTool({"decode", path});
  // A failed decode is only reported and its lines are still returned, so the caller's comparison
  // shows what did decode.
  EXPECT_EQ(r.status, 0) << r.out;
  return SplitLines(r.out);
}

Lines Only(const Lines& lines, const std::string& prefix) {
  Lines out;
  for (const std::string& l : lines) {
    // rfind with position 0 tests only the start of the line, so for example "ESC B" keeps just
    // the raster-header lines.
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  }
  return out;
}

// A project file from the JSON that build takes.
std::string MakeLab(const TempDir& dir, const std::string& name, const std::string& json) {
  // Both name.json and name.lab go in dir. A failed build only counts as an EXPECT failure, so the
  // steps after it run against a missing file.
  testing::WriteBytes(dir.File(name + ".json"), json);
  Result r = RunTool({"build", dir.File(name + ".json"), "-o", dir.File(name + ".lab")});
  EXPECT_EQ(r.status, 0) << r.err;
  return dir.File(name + ".lab");
}

// A text-mode document (printMode 1) whose two pages differ in length, frame, rows, font and
// repeat, so the expected decode below covers each of these.
const char kTwoPages[] =
    R"({"material":1,"diameter":4,"printMode":1,"pages":[)"
    R"({"content":"CABLE-\\A10120","length":"居中,30","frame":"方框"},)"
    R"({"content":"X1\\nY2","rows":"2","font":"134,宋体,12,n,n,n,n","repeat":"12"}]})";

TEST(StreamCli, TextJobWithTheCommandLineSettings) {
  TempDir dir;
  const std::string lab = MakeLab(dir, "two", kTwoPages);
  // The text is sent up to the \A escape in the content, and that escape becomes its own ESC A
  // 10120 command.
  const Lines page1 = {"ESC F 0",           "ESC K 1",     "ESC S 3",   "ESC G 1",
                       "ESC P 0",           "ESC N 03000", "ESC R 000", "ESC R 001",
                       "TEXT 4341424c452d", "ESC A 10120", "ESC E"};
  // Only the size line changes with --replace-font: ESC S 3 with none, ESC S 4 and ESC S 1 for the
  // two fonts in the cases. The \n in the content splits the text with ESC C.
  auto page2 = [](const char* size) {
    return Lines{"ESC F 0",   "ESC K 0",   size,        "ESC G 2", "ESC P 0",   "ESC Y",
                 "ESC R 000", "ESC R 012", "TEXT 5831", "ESC C",   "TEXT 5932", "ESC E"};
  };
  // Without --clear the job opens with three ESC D, and --clear 0 sends none.
  const Lines clear = {"ESC D", "ESC D", "ESC D"};
  auto join = [](std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  struct Case {
    Args options;
    Lines want;
    std::string stderrHas;
  };
  const Case cases[] = {
      {{}, join({clear, page1, page2("ESC S 3"), {"ESC I 1401"}}), "字体替换: closed"},
      {{"--selected", "2", "--copies", "3", "--clear", "0", "--replace-font", "6mm半角"},
       join({page2("ESC S 4"), {"ESC I 1403"}}),
       "字体替换: 6mm半角 替换当前"},
      {{"--data-only", "--replace-font", "2mm全角", "--replace-all"},
       join({clear, page1, page2("ESC S 1")}),
       "字体替换: 2mm全角 替换全部"},
  };
  for (const Case& c : cases) {
    Args args = {"stream", lab, "-o", dir.File("out.bin")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    Result r = RunTool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DecodeFile(dir.File("out.bin")), c.want) << args.size();
    // Standard error always reports the font-replacement state, "closed" when no font is given.
    EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << r.err;
  }
}

// A text job with Chinese asks once before it starts: yes (the default) prints in graphic mode, no
// leaves the Chinese out, without another word page by page.
TEST(StreamCli, ChineseInTextModeIsAskedOnce) {
  TempDir dir;
  // Pages 1 and 3 hold Chinese and page 2 does not, and the single question names both pages.
  const std::string lab =
      MakeLab(dir, "zh",
              R"({"printMode":1,"pages":[{"content":"控制-01"},{"content":"W2"},)"
              R"({"content":"控制-03"}]})");
  // With no --answer the default yes is taken and echoed after the question, and every page is
  // drawn, one ESC B each.
  Result yes = RunTool({"stream", lab, "-o", dir.File("yes.bin")});
  ASSERT_EQ(yes.status, 0) << yes.err;
  EXPECT_NE(yes.err.find("第1、3页含有汉字。"), std::string::npos) << yes.err;
  EXPECT_NE(yes.err.find("改用图形方式打印吗？ yes"), std::string::npos) << yes.err;
  EXPECT_EQ(Only(DecodeFile(dir.File("yes.bin")), "ESC B").size(), 3u);  // three labels drawn

  // With no, the Chinese characters are left out, the rest of each page goes as text, and the
  // per-page warning must not appear.
  Result no = RunTool({"stream", lab, "-o", dir.File("no.bin"), "--answer", "no"});
  ASSERT_EQ(no.status, 0) << no.err;
  EXPECT_NE(no.err.find("改用图形方式打印吗？ no"), std::string::npos) << no.err;
  EXPECT_EQ(no.err.find("无法将本页面中的汉字"), std::string::npos) << no.err;
  EXPECT_EQ(Only(DecodeFile(dir.File("no.bin")), "TEXT"),
            (Lines{"TEXT 2d3031", "TEXT 5732", "TEXT 2d3033"}));
}

// Drawing needs Qt; without XDG_RUNTIME_DIR the tool gives it a private folder of its own, says
// nothing about it, and leaves nothing behind.
TEST(StreamCli, NoRuntimeFolderIsLeftBehind) {
  // tmp is passed as TMPDIR and must be empty at the end, so anything the tool made there has been
  // removed.
  TempDir dir, tmp;
  const std::string lab = MakeLab(dir, "g", R"({"printMode":0,"pages":[{"content":"AB"}]})");
  // env -u starts the tool without XDG_RUNTIME_DIR in its environment.
  testing::Process p(
      "/usr/bin/env",
      {"env", "-u", "XDG_RUNTIME_DIR", KELVORA_CLI_PATH, "stream", lab, "-o", dir.File("g.bin")},
      {"TMPDIR=" + tmp.Path()});
  ASSERT_TRUE(p.Started());
  EXPECT_EQ(p.Wait(), 0) << p.Err();
  EXPECT_EQ(p.Err().find("XDG_RUNTIME_DIR"), std::string::npos) << p.Err();
  EXPECT_TRUE(std::filesystem::is_empty(tmp.Path()));
}

TEST(StreamCli, NoToTheStoreQuestionStopsTheJob) {
  TempDir dir;
  // Four text pages of 1000 characters each.
  std::string json = R"({"printMode":1,"pages":[)";
  for (int i = 0; i < 4; ++i)
    json += std::string(i ? "," : "") + R"({"content":")" + std::string(1000, 'A') + R"("})";
  const std::string lab = MakeLab(dir, "big", json + "]}");
  Result yes = RunTool({"stream", lab, "-o", dir.File("yes.bin")});
  EXPECT_EQ(yes.status, 0);
  // 3000 cells would overflow before page 3: print, clear, go on; and print at the end.
  EXPECT_EQ(Only(DecodeFile(dir.File("yes.bin")), "ESC I").size(), 2u);
  EXPECT_NE(yes.err.find("打印机存储缓冲区已满，先打印这些数据吗? yes"), std::string::npos);

  // Answering no ends with status 1 after two pages (two ESC E) and before any ESC I, so nothing
  // is printed.
  Result no = RunTool({"stream", lab, "-o", dir.File("no.bin"), "--answer", "no"});
  EXPECT_EQ(no.status, 1);
  EXPECT_NE(no.err.find("打印机存储缓冲区已满，先打印这些数据吗? no"), std::string::npos);
  const Lines sent = DecodeFile(dir.File("no.bin"));
  EXPECT_EQ(Only(sent, "ESC E").size(), 2u);
  EXPECT_EQ(Only(sent, "ESC I").size(), 0u);
}

TEST(StreamCli, GraphicLabelsAndTheirPictures) {
  TempDir dir;
  const std::string lab = MakeLab(
      dir, "g",
      R"({"material":2,"diameter":2,"printMode":0,"pages":[)"
      R"({"content":"N\\A00103","length":"居中,30","repeat":"25"},{"content":"AB","frame":"圆框"}]})");
  Result r = RunTool({"stream", lab, "-o", dir.File("g.bin"), "--copies", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Only the raster headers are kept, one per batch.
  const Lines headers = Only(DecodeFile(dir.File("g.bin")), "ESC B");
  // Page 1: three labels in batches of 10, 10, 5; page 2: one label; two passes.
  ASSERT_EQ(headers.size(), 2u * (3 * 3 + 1));
  // The two full batches give the same header, and the batch of 5 gives a different one.
  EXPECT_EQ(Lines(headers.begin(), headers.begin() + 3),
            (Lines{"ESC B 221006400", "ESC B 221006400", "ESC B 220506400"}));

  // render draws a label as decode draws its block.
  ASSERT_EQ(RunTool({"decode", dir.File("g.bin"), "--png-dir", dir.File("png")}).status, 0);
  struct Case {
    const char* page;
    const char* copy;
    const char* block;
  };
  // Page 1's three labels take three blocks each (blocks 1 to 9), so copy 2 starts at block 7 and
  // page 2's label is block 10. render must produce byte-identical PNGs.
  for (const Case& c : {Case{"1", "0", "raster_0001.png"}, Case{"1", "2", "raster_0007.png"},
                        Case{"2", "0", "raster_0010.png"}}) {
    Result pic =
        RunTool({"render", lab, "--page", c.page, "--copy", c.copy, "-o", dir.File("label.png")});
    ASSERT_EQ(pic.status, 0) << pic.err;
    EXPECT_EQ(testing::ReadBytes(dir.File("label.png")),
              testing::ReadBytes(dir.File(std::string("png/") + c.block)))
        << c.page << "/" << c.copy;
  }
  // Several pages: their labels one below the other, as wide as the widest.
  ASSERT_EQ(RunTool({"render", lab, "--page", "2,1", "-o", dir.File("both.png")}).status, 0);
  // --page 2,1 draws in the order given, so page 2's label (block 10) is on top.
  QImage both(QString::fromStdString(dir.File("both.png")));
  QImage first(QString::fromStdString(dir.File("png/raster_0010.png")));
  QImage second(QString::fromStdString(dir.File("png/raster_0001.png")));
  ASSERT_FALSE(both.isNull());
  // Two labels 128 pixels high with 8 rows between them, so the second starts at row 136.
  EXPECT_EQ(both.height(), 2 * 128 + 8);
  EXPECT_EQ(both.width(), std::max(first.width(), second.width()));
  EXPECT_EQ(both.copy(0, 0, first.width(), 128).convertToFormat(QImage::Format_Grayscale8),
            first.convertToFormat(QImage::Format_Grayscale8));
  EXPECT_EQ(both.copy(0, 136, second.width(), 128).convertToFormat(QImage::Format_Grayscale8),
            second.convertToFormat(QImage::Format_Grayscale8));
  // Page 3 does not exist, so the whole render is refused.
  EXPECT_EQ(RunTool({"render", lab, "--page", "1,3", "-o", dir.File("x.png")}).status, 2);
}

// Many labels: page ranges keep the command line short; a picture holds at most a thousand
// labels, a folder takes one picture per label, drawn and written one at a time.
TEST(StreamCli, RenderRangesAndFolders) {
  TempDir dir;
  std::string json = R"({"printMode":0,"pages":[)";
  for (int i = 1; i <= 1001; ++i) {
    json += std::string(i > 1 ? "," : "") + R"({"content":"P)" + std::to_string(i) + R"("})";
  }
  const std::string lab = MakeLab(dir, "many", json + "]}");
  // 1001 labels in one picture is refused with status 2 and a pointer to --png-dir, and no file is
  // written.
  Result many = RunTool({"render", lab, "--page", "1-1001", "-o", dir.File("sheet.png")});
  EXPECT_EQ(many.status, 2);
  EXPECT_NE(many.err.find("--png-dir"), std::string::npos) << many.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("sheet.png")));

  // Ranges and single pages mix in one list, and each page becomes its own file in the folder.
  Result folder = RunTool({"render", lab, "--page", "2-3,1000", "--png-dir", dir.File("pics")});
  ASSERT_EQ(folder.status, 0) << folder.err;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("pics")), {}), 3);
  for (const char* page : {"2", "3", "1000"}) {
    ASSERT_EQ(RunTool({"render", lab, "--page", page, "-o", dir.File("one.png")}).status, 0);
    // 4 - strlen(page) zeros pad 2 to page_0002 and leave 1000 as page_1000.
    const std::string name =
        std::string("pics/page_") + std::string(4 - std::strlen(page), '0') + page + ".png";
    EXPECT_EQ(testing::ReadBytes(dir.File(name)), testing::ReadBytes(dir.File("one.png"))) << page;
  }
  Result sheet = RunTool({"render", lab, "--page", "1-2", "-o", dir.File("two.png")});
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  EXPECT_EQ(QImage(QString::fromStdString(dir.File("two.png"))).height(), 2 * 128 + 8);
  // The rejected lists are a reversed range, an open end, page 0, a page past 1001, and an empty
  // item.
  for (const char* pages : {"3-1", "1-", "0-2", "1-1002", "1,,2"}) {
    EXPECT_EQ(RunTool({"render", lab, "--page", pages, "-o", dir.File("x.png")}).status, 2)
        << pages;
  }
  // -o and --png-dir together are a usage error.
  EXPECT_EQ(RunTool({"render", lab, "--page", "1", "-o", dir.File("x.png"), "--png-dir",
                     dir.File("pics")})
                .status,
            2);
}

TEST(StreamCli, BadCommandLinesAndFiles) {
  TempDir dir;
  const std::string lab = MakeLab(dir, "two", kTwoPages);
  const std::string out = dir.File("out.bin");
  struct Case {
    Args args;
    int status;
  };
  // Status 2 is for bad options: --copies 11, --clear 2, an unknown mode, answer or font, page 3
  // of two, --replace-all alone, render without --page or with --copy 20, and --port. Status 1 is
  // for a missing project or an output folder that does not exist.
  const Case cases[] = {
      {{"stream", lab}, 2},
      {{"stream", lab, "-o", out, "--copies", "11"}, 2},
      {{"stream", lab, "-o", out, "--clear", "2"}, 2},
      {{"stream", lab, "-o", out, "--mode", "fancy"}, 2},
      {{"stream", lab, "-o", out, "--selected", "3"}, 2},
      {{"stream", lab, "-o", out, "--answer", "maybe"}, 2},
      {{"stream", lab, "-o", out, "--replace-font", "7mm半角"}, 2},
      {{"stream", lab, "-o", out, "--replace-all"}, 2},
      {{"stream", dir.File("missing.lab"), "-o", out}, 1},
      {{"stream", lab, "-o", dir.File("no/such/dir/out.bin")}, 1},
      {{"render", lab, "--page", "3", "-o", out}, 2},
      {{"render", lab, "--page", "1", "--copy", "20", "-o", out}, 2},
      {{"render", lab, "-o", out}, 2},
      {{"print", lab, "--port", "COM1"}, 2},
  };
  for (const Case& c : cases) {
    Result r = RunTool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
    EXPECT_FALSE(r.err.empty());
    // No failing case may leave out.bin behind.
    EXPECT_FALSE(std::filesystem::exists(out)) << c.args.back();
  }
}

// The profile of the print tests: the shortest pause.
class ProfileFile {
 public:
  // Keeps the earlier value of KELVORA_PROFILE, or the fact that it was unset, before pointing the
  // variable at a profile with SleepTime=50.
  explicit ProfileFile(const TempDir& dir) {
    testing::WriteBytes(dir.File("Kelvora.ini"), "[Printer]\nSleepTime=50\n");
    const char* old = ::getenv("KELVORA_PROFILE");
    if (old != nullptr) old_ = old;
    hadOld_ = old != nullptr;
    ::setenv("KELVORA_PROFILE", dir.File("Kelvora.ini").c_str(), 1);
  }
  // Restores the old value, or removes the variable, so one test's profile does not carry into the
  // next.
  ~ProfileFile() {
    if (hadOld_) {
      ::setenv("KELVORA_PROFILE", old_.c_str(), 1);
    } else {
      ::unsetenv("KELVORA_PROFILE");
    }
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

TEST(PrintCli, JobOnTheVirtualPrinterDecodesAsTheStream) {
  TempDir dir;
  ProfileFile profile(dir);
  Child vprinter({KELVORA_CLI_PATH, "vprinter"});
  ASSERT_TRUE(vprinter.Started());
  // The virtual printer's first line is its device path. It is cut off, so output afterwards holds
  // only decoded lines.
  ASSERT_TRUE(vprinter.ReadUntil("\n", 5s));
  const std::string device = vprinter.output.substr(0, vprinter.output.find('\n'));
  vprinter.output.erase(0, device.size() + 1);

  const std::string text = MakeLab(dir, "text",
                                   R"({"material":1,"diameter":4,"printMode":1,"pages":[)"
                                   R"({"content":"A\\A10103","font":"0,宋体,12,n,n,n,n"}]})");
  const std::string graphic = MakeLab(dir, "graphic",
                                      R"({"printMode":0,"pages":[)"
                                      R"({"content":"AB","frame":"方框"}]})");
  std::string expected;
  // Each job is also streamed to a file with the same options. The virtual printer's output must
  // equal the decode of those streams, gathered over both jobs.
  for (const std::string& lab : {text, graphic}) {
    Result p = RunTool({"print", lab, "--device", device, "--replace-font", "6mm全角"});
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_NE(p.err.find("当前页面号:1"), std::string::npos) << p.err;
    ASSERT_EQ(RunTool({"stream", lab, "-o", dir.File("s.bin"), "--replace-font", "6mm全角"}).status,
              0);
    for (const std::string& l : DecodeFile(dir.File("s.bin"))) expected += l + "\n";
    EXPECT_TRUE(vprinter.ReadUntil(expected, 5s)) << vprinter.output;
  }
  EXPECT_EQ(vprinter.Interrupt(), 0);
  EXPECT_EQ(vprinter.output, expected);
}

TEST(PrintCli, PortThatDoesNotOpenSaysItsCauseFirst) {
  // What the README says happens: the cause, then the device and the system's reason.
  using testing::ReadBytes;
  using testing::WriteBytes;
  TempDir dir;
  ProfileFile profile(dir);
  const std::string lab = MakeLab(dir, "two", kTwoPages);
  WriteBytes(dir.File("plain"), "");
  // A FIFO that has no reader.
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  struct Case {
    std::string device;
    Args lang;
    std::string message;
  };
  const Case cases[] = {
      {dir.File("missing"), {},
       "找不到端口 " + dir.File("missing") + "\n" + dir.File("missing") +
           ": No such file or directory（没有这个设备"},
      {dir.File("missing"), {"--lang", "en"},
       "Cannot find the port " + dir.File("missing") + "\n" + dir.File("missing") +
           ": No such file or directory (no such device"},
      {dir.File("plain"), {},
       "端口 " + dir.File("plain") + " 不是打印机设备\n" + dir.File("plain") +
           ": not a character device"},
      {dir.Path(), {}, "端口 " + dir.Path() + " 不是打印机设备\n" + dir.Path() + ": Is a directory"},
      // A FIFO that nobody reads: the program's own words, and the system's.
      {dir.File("fifo"), {},
       "打开端口出错，请查看正打开的端口是否正在被使用。\n" + dir.File("fifo") +
           ": No such device or address"},
  };
  for (const Case& c : cases) {
    ScopedLanguage keep(CurrentLanguage());  // --lang holds for the whole process
    Args args = c.lang;
    args.insert(args.end(), {"print", lab, "--device", c.device});
    Result r = RunTool(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << "\n" << r.err;
  }
  // The plain file must still be empty, so the refused job wrote nothing to it.
  EXPECT_EQ(ReadBytes(dir.File("plain")), "");
}

// Ctrl+C or a kill (SIGTERM) in the middle of a label: the label is finished, the job ends, the
// last line says after which label; the next job reaches the printer whole.
TEST(PrintCli, InterruptEndsAfterTheLabelUnderWay) {
  TempDir dir;
  ProfileFile profile(dir);
  const std::string lab =
      MakeLab(dir, "many", R"({"printMode":0,"pages":[{"content":"CABLE-\\A10199"}]})");
  // stream is the full byte stream of the 99-label job, and next is that of a small text job, used
  // to check that the following job arrives whole.
  ASSERT_EQ(RunTool({"stream", lab, "-o", dir.File("s.bin")}).status, 0);
  const std::string stream = testing::ReadBytes(dir.File("s.bin"));
  const std::string small = MakeLab(dir, "small", R"({"printMode":1,"pages":[{"content":"X1"}]})");
  ASSERT_EQ(RunTool({"stream", small, "-o", dir.File("n.bin")}).status, 0);
  const std::string next = testing::ReadBytes(dir.File("n.bin"));
  for (int sig : {SIGINT, SIGTERM}) {
    testing::PtyPair pty;
    pty.StartReading();
    Child print({KELVORA_CLI_PATH, "print", lab, "--device", pty.SlavePath()}, true);
    ASSERT_TRUE(print.Started());
    ASSERT_TRUE(print.ReadUntil("当前页面号:1", 10s)) << print.output;
    // The pause lets some labels reach the pty before the signal.
    std::this_thread::sleep_for(300ms);
    print.Signal(sig);
    // Both SIGINT and SIGTERM must end the tool with status 130.
    EXPECT_EQ(print.Wait(), 130) << sig;
    print.ReadUntil("\x01", 1s);  // the rest of its output
    // What the pty received must be a proper prefix of the stream that ends on a unit boundary,
    // with no partial label sent.
    const std::string got = pty.WaitFor(stream.size(), 1s);
    ASSERT_GT(got.size(), 0u);
    EXPECT_LT(got.size(), stream.size());
    EXPECT_TRUE(stream.compare(0, got.size(), got) == 0);
    EXPECT_TRUE(testing::IsUnitBoundary(stream, got.size())) << sig << ": " << got.size();
    // The label count in the message must equal the units found in the received bytes.
    EXPECT_NE(print.output.find("打印已取消：在第 " +
                                std::to_string(testing::UnitsIn(stream, got.size())) +
                                " 个标签（共 99 个）之后停止。"),
              std::string::npos)
        << print.output;
    // The power-cycle advice appears only when the printer holds part of a label, and here it does
    // not.
    EXPECT_EQ(print.output.find("下次打印前"), std::string::npos) << print.output;

    // The next job's bytes must follow the cut-off bytes exactly, so nothing of the interrupted
    // label is left in between.
    Result second = RunTool({"print", small, "--device", pty.SlavePath(), "--handshake"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.err.find("打印完毕"), std::string::npos) << second.err;
    const std::string all = pty.WaitFor(got.size() + next.size(), 10s);
    EXPECT_TRUE(all.substr(got.size()) == next) << sig;
  }
}

// A printer that takes nothing cannot get the rest of its label: Ctrl+C ends the job at the stop
// grace, and the tool says that the printer holds part of a label.
TEST(PrintCli, InterruptOfAStalledJobSaysWhatThePrinterHolds) {
  TempDir dir;
  ProfileFile profile(dir);
  const std::string lab =
      MakeLab(dir, "many", R"({"printMode":0,"pages":[{"content":"CABLE-\\A10199"}]})");
  // Nobody reads the pty, so with --handshake the transfer stalls.
  testing::PtyPair pty;  // nobody reads
  Child print({KELVORA_CLI_PATH, "print", lab, "--device", pty.SlavePath(), "--handshake"}, true);
  ASSERT_TRUE(print.Started());
  ASSERT_TRUE(print.ReadUntil("数据传输进行中...", 60s)) << print.output;
  const auto start = std::chrono::steady_clock::now();
  // Status 130 must come within 30 s, bounded by the stop grace and not by the stalled write.
  EXPECT_EQ(print.Interrupt(), 130);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  print.ReadUntil("\x01", 1s);
  // The message reports how much of the last command went out and that the printer still holds
  // part of a label.
  EXPECT_NE(print.output.find("最后一条命令已有 "), std::string::npos) << print.output;
  EXPECT_NE(print.output.find("它还存有第 "), std::string::npos) << print.output;
  EXPECT_NE(print.output.find("下次打印前请先关闭打印机电源，再重新打开。"), std::string::npos)
      << print.output;
}

// A job killed outright (kill -KILL) leaves no lock behind: the next job gets the port.
TEST(PrintCli, KilledJobLeavesThePortFree) {
  TempDir dir;
  ProfileFile profile(dir);
  const std::string lab =
      MakeLab(dir, "many", R"({"printMode":0,"pages":[{"content":"CABLE-\\A10199"}]})");
  const std::string small = MakeLab(dir, "small", R"({"printMode":1,"pages":[{"content":"X1"}]})");
  testing::PtyPair pty;
  {
    // The pty is not read in this block, so the first job is still under way when the second one
    // tries.
    Child print({KELVORA_CLI_PATH, "print", lab, "--device", pty.SlavePath()}, true);
    ASSERT_TRUE(print.ReadUntil("当前页面号:1", 10s)) << print.output;
    // While it runs, another job is turned away.
    Result busy = RunTool({"print", small, "--device", pty.SlavePath()});
    EXPECT_EQ(busy.status, 1);
    EXPECT_NE(busy.err.find("Device or resource busy"), std::string::npos) << busy.err;
    print.Signal(SIGKILL);
    // The test expects 128 plus the signal number as the status of a killed child.
    EXPECT_EQ(print.Wait(), 128 + SIGKILL);
  }
  // The terminal is not left in an exclusive mode that only root could clear.
  UniqueFd probe(::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  ASSERT_TRUE(probe.Valid());
  int exclusive = -1;
  // TIOCGEXCL reports whether the terminal is in exclusive mode, and 0 means a later open that is
  // not root can succeed.
  ASSERT_EQ(::ioctl(probe.Get(), TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
  pty.StartReading();
  // The next job must finish, proving that the killed job left no lock.
  Result after = RunTool({"print", small, "--device", pty.SlavePath(), "--handshake"});
  EXPECT_EQ(after.status, 0) << after.err;
}

TEST(PrintCli, PortInUseByAnotherJob) {
  TempDir dir;
  ProfileFile profile(dir);
  const std::string lab = MakeLab(dir, "two", kTwoPages);
  testing::PtyPair pty;
  // Another job holds the port.
  testing::ScriptedPrompt prompt;
  HeadlessLinkHost host(20ms);
  // A PrinterLink in this test process takes the port first and holds it until ClosePrinterPort.
  PrinterLink other(testing::FastLinkConfig(pty.SlavePath()), prompt, host);
  other.OpenPrinterPort();
  // The tool's own open must fail with the busy text and the note about another job.
  Result r = RunTool({"print", lab, "--device", pty.SlavePath()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("打开端口出错，请查看正打开的端口是否正在被使用。\n" + pty.SlavePath() +
                       ": Device or resource busy（端口正被另一个打印作业使用"),
            std::string::npos)
      << r.err;
  other.ClosePrinterPort();
  EXPECT_EQ(pty.Drain(), "");  // not a byte of the refused job
}

// print ... 2>&1 | head -2: once nobody reads its messages, the job goes on without them.
TEST(PrintCli, ClosedMessagesDoNotEndTheJob) {
  TempDir dir;
  ProfileFile profile(dir);
  const std::string lab =
      MakeLab(dir, "many", R"({"printMode":0,"pages":[{"content":"AB\\A10106"}]})");
  ASSERT_EQ(RunTool({"stream", lab, "-o", dir.File("s.bin")}).status, 0);
  const std::string expected = testing::ReadBytes(dir.File("s.bin"));
  testing::PtyPair pty;
  pty.StartReading();
  // The test reads the pty from the start, so the job can send every byte.
  Child print({KELVORA_CLI_PATH, "print", lab, "--device", pty.SlavePath(), "--handshake"}, true);
  ASSERT_TRUE(print.Started());
  ASSERT_TRUE(print.ReadUntil("当前页面号:1", 10s)) << print.output;
  // Once its output is closed, the job must still exit 0 and send exactly the bytes that stream
  // writes.
  print.CloseOutput();
  EXPECT_EQ(print.Wait(), 0);
  const std::string got = pty.WaitFor(expected.size(), 10s);
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

TEST(PrintCli, PrintServerWithHandshake) {
  TempDir dir;
  ProfileFile profile(dir);
  const std::string lab =
      MakeLab(dir, "g", R"({"printMode":0,"pages":[{"content":"AB","frame":"方框"}]})");
  ASSERT_EQ(RunTool({"stream", lab, "-o", dir.File("s.bin")}).status, 0);
  // The listener gathers what arrives at its socket URI, and with --handshake that must equal the
  // stream file.
  testing::TcpListener server;
  Result r = RunTool({"print", lab, "--device", server.Uri(), "--handshake"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(server.WaitForEnd(5s) == testing::ReadBytes(dir.File("s.bin")));

  // A port with no listener gives status 1 and the refused-connection text.
  Result refused = RunTool(
      {"print", lab, "--device", "socket://127.0.0.1:" + std::to_string(testing::UnusedTcpPort())});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("Connection refused（打印服务器拒绝连接"), std::string::npos)
      << refused.err;
}

TEST(PrintCli, QueueOptionsThatDoNotGoTogether) {
  TempDir dir;
  const std::string lab = MakeLab(dir, "two", kTwoPages);
  // The refused combinations are --wait without --queue, --queue with --device or --handshake, an
  // empty queue name, --server without --queue, port 99999, which is above 65535, and a user@
  // server.
  for (const Args& args :
       {Args{"print", lab, "--wait"}, Args{"print", lab, "--queue", "q", "--device", "/dev/lp0"},
        Args{"print", lab, "--queue", "q", "--handshake"}, Args{"print", lab, "--queue", ""},
        Args{"print", lab, "--server", "localhost"},
        Args{"print", lab, "--queue", "q", "--server", "host:99999"},
        Args{"print", lab, "--queue", "q", "--server", "user@host"}}) {
    Result r = RunTool(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_FALSE(r.err.empty());
  }
}

// A server that is not a CUPS server, or one that answers garbage without end: every call ends
// in its time, and Ctrl+C or a kill ends the tool at once, whatever libcups is waiting for.
TEST(PrintCli, QueueOnAServerThatAnswersGarbageEndsOnASignal) {
  TempDir dir;
  const std::string lab = MakeLab(dir, "two", kTwoPages);
  // Fifty filler headers of about 100 bytes each make a large answer.
  std::string headers = "HTTP/1.1 200 OK\r\n";
  for (int i = 0; i < 50; ++i) headers += "X-Filler: " + std::string(100, 'x') + "\r\n";
  struct Case {
    std::string answer;
    int sig;
  };
  // Two cases answer the filler headers endlessly and are interrupted with each signal. The third
  // sets no answer, so answerForever is false.
  const Case cases[] = {{headers, SIGINT}, {headers, SIGTERM}, {"", SIGINT}};
  for (const Case& c : cases) {
    testing::ServerManner m;
    m.answer = c.answer;
    m.answerForever = !c.answer.empty();
    m.neverRead = true;
    testing::TcpListener server(m);
    Child print({KELVORA_CLI_PATH, "print", lab, "--queue", "marker", "--server",
                 "127.0.0.1:" + std::to_string(server.Port()), "--wait"},
                true);
    ASSERT_TRUE(print.Started());
    // The test waits up to 20 s for the tool to connect, then 300 ms more before it sends the
    // signal.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!server.Connected() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(server.Connected());
    std::this_thread::sleep_for(300ms);
    const auto start = std::chrono::steady_clock::now();
    print.Signal(c.sig);
    EXPECT_EQ(print.Wait(), 130) << c.sig;
    // Either signal must end the tool with status 130 within 10 s, whatever the server is doing.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  }
}

}  // namespace
}  // namespace kelvora
