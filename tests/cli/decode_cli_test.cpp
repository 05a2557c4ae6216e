#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QImage>

#include <sstream>
#include <thread>

#include "child_process.h"
#include "cli/commands.h"
#include "print/link/headless_link_host.h"
#include "print/link/printer_link.h"
#include "print/stream/data_stream.h"
#include "print/stream/printer_commands.h"
#include "run_tool.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::Child;
using testing::TempDir;

using testing::Result;
using testing::RunTool;

// A label of 2 column groups: one ink dot at dot 5 of the first column and a full last column.
std::vector<PrinterCommand> SampleStream() {
  std::string g0(128, '\0'), g1(128, '\0');
  g0[15] = 0x04;
  for (int i = 7 * 16; i < 128; ++i) g1[static_cast<size_t>(i)] = static_cast<char>(0xFF);
  return {ClearCommand(),
          RepeatCommand(12),
          RawTextCommand("AB"),
          PageEndCommand(),
          RasterHeaderCommand(1, 4, 2, 8 * 128),
          BlankGroupCommand(),
          BlankGroupCommand(),
          BlankGroupCommand(),
          RasterGroupCommand(g0),
          RasterGroupCommand(g1),
          BlankGroupCommand(),
          BlankGroupCommand(),
          BlankGroupCommand(),
          PrintCommand(1, 4, 3)};
}

const char kSampleLines[] =
    "ESC D\nESC R 012\nTEXT 4142\nESC E\nESC B 140201024\nRASTER 2\nESC I 1403\n";

std::string SampleBytes() {
  CollectingSink sink;
  for (const PrinterCommand& c : SampleStream()) (void)SendCommand(sink, c);
  return sink.Bytes();
}

void ExpectSamplePicture(const std::string& path) {
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull()) << path;
  EXPECT_EQ(image.width(), 16);
  EXPECT_EQ(image.height(), 128);
  EXPECT_EQ(qGray(image.pixel(0, 5)), 0);
  EXPECT_EQ(qGray(image.pixel(0, 4)), 255);
  EXPECT_EQ(qGray(image.pixel(1, 5)), 255);
  for (int y : {0, 64, 127}) EXPECT_EQ(qGray(image.pixel(15, y)), 0) << y;
  EXPECT_EQ(qGray(image.pixel(14, 0)), 255);
}

TEST(DecodeCli, LinesAndPictures) {
  TempDir dir;
  testing::WriteBytes(dir.File("s.bin"), SampleBytes());
  Result r = RunTool({"decode", dir.File("s.bin"), "--png-dir", dir.File("png")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kSampleLines);
  ExpectSamplePicture(dir.File("png/raster_0001.png"));
}

TEST(DecodeCli, Failures) {
  TempDir dir;
  testing::WriteBytes(dir.File("bad.bin"),
                      "\x1b"
                      "D\x1bQ\x1b"
                      "E\x1bL03");
  Result r = RunTool({"decode", dir.File("bad.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "ESC D\nERROR offset 2\nESC E\nERROR offset 6\n");

  EXPECT_EQ(RunTool({"decode", dir.File("missing.bin")}).status, 1);
  EXPECT_EQ(RunTool({"decode", dir.Path()}).status, 1);
  EXPECT_EQ(RunTool({"decode"}).status, 2);
  EXPECT_EQ(RunTool({"decode", "a.bin", "--frobnicate"}).status, 2);
  EXPECT_EQ(RunTool({"vprinter", "extra"}).status, 2);
  testing::WriteBytes(dir.File("file"), "");
  testing::WriteBytes(dir.File("s.bin"), SampleBytes());
  Result p = RunTool({"decode", dir.File("s.bin"), "--png-dir", dir.File("file")});
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.out, "");
}

// The virtual printer as a user runs it: a job printed to its device comes out decoded.
TEST(VprinterCli, DecodesAJobLive) {
  TempDir dir;
  Child vprinter({KELVORA_CLI_PATH, "vprinter", "--png-dir", dir.File("png")});
  ASSERT_TRUE(vprinter.Started());
  ASSERT_TRUE(vprinter.ReadUntil("\n", 5s));
  const std::string device = vprinter.output.substr(0, vprinter.output.find('\n'));
  vprinter.output.erase(0, device.size() + 1);

  // Two jobs: the printer stays up between them. (Opening the port discards what the device
  // has not taken yet, so the second job waits until the first one has been read.)
  std::string expected;
  for (int job = 0; job < 2; ++job) {
    testing::ScriptedPrompt prompt;
    HeadlessLinkHost host(20ms);
    LinkConfig config;
    config.devicePath = device;
    config.sleepTime = 1;
    config.timings.openSettle = 0ms;
    config.timings.stopGrace = 1ms;
    PrinterLink link(config, prompt, host);
    link.OpenPrinterPort();
    for (const PrinterCommand& c : SampleStream()) ASSERT_EQ(SendCommand(link, c), Sent::Written);
    link.ClosePrinterPort();
    EXPECT_TRUE(prompt.messages.empty());
    expected += kSampleLines;
    EXPECT_TRUE(vprinter.ReadUntil(expected, 5s));
  }
  EXPECT_EQ(vprinter.Interrupt(), 0);
  EXPECT_EQ(vprinter.output, expected);
  ExpectSamplePicture(dir.File("png/raster_0001.png"));
  ExpectSamplePicture(dir.File("png/raster_0002.png"));
}

TEST(DecodeCli, StreamsFilesAndPipesButNoDevices) {
  // A device would never end (/dev/zero); a port is watched with vprinter.
  Result zero = RunTool({"decode", "/dev/zero"});
  EXPECT_EQ(zero.status, 1);
  EXPECT_NE(zero.err.find("not a file or a pipe"), std::string::npos) << zero.err;
  EXPECT_EQ(zero.out, "");

  // A pipe is read to its end, as a file is.
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  std::thread writer([&dir] {
    const int fd = ::open(dir.File("fifo").c_str(), O_WRONLY | O_CLOEXEC);
    const std::string bytes = SampleBytes();
    for (char c : bytes) {
      if (::write(fd, &c, 1) != 1) break;  // byte by byte: the reads come in odd pieces
    }
    ::close(fd);
  });
  Result r = RunTool({"decode", dir.File("fifo")});
  writer.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kSampleLines);
}

// Undecodable bytes that end at a read boundary: the virtual printer resumes where decode
// does, at the next ESC, however the bytes came.
TEST(VprinterCli, GivesTheLinesOfDecodeForAnySplit) {
  TempDir dir;
  const std::string stream(
      "\x1b\x00\x01\x00\x00\x1b"
      "D"
      "AB\x1b"
      "E",
      11);
  testing::WriteBytes(dir.File("s.bin"), stream);
  const std::string whole = RunTool({"decode", dir.File("s.bin")}).out;
  ASSERT_EQ(whole, "ERROR offset 0\nESC D\nTEXT 4142\nESC E\n");

  Child vprinter({KELVORA_CLI_PATH, "vprinter"});
  ASSERT_TRUE(vprinter.Started());
  ASSERT_TRUE(vprinter.ReadUntil("\n", 5s));
  const std::string device = vprinter.output.substr(0, vprinter.output.find('\n'));
  vprinter.output.erase(0, device.size() + 1);
  const int fd = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // In three writes, with pauses the printer sees: 1b 00 / 01 00 00 / 1b 44 ..., then quiet.
  for (auto [at, len] : {std::pair{0, 2}, std::pair{2, 3}, std::pair{5, 6}}) {
    ASSERT_EQ(::write(fd, stream.data() + at, static_cast<size_t>(len)), len);
    std::this_thread::sleep_for(300ms);
  }
  EXPECT_TRUE(vprinter.ReadUntil(whole, 5s)) << vprinter.output;
  ::close(fd);
  EXPECT_EQ(vprinter.Interrupt(), 1);  // something could not be decoded
  EXPECT_EQ(vprinter.output, whole);
}

}  // namespace
}  // namespace kelvora
