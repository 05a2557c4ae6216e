// The CUPS backend "kelvora": its device URIs and job options, and whole jobs run as CUPS runs
// them (the device URI as argv[0], the job in a file or on standard input) onto a
// pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <thread>

#include "backend/backend.h"
#include "backend/backend_device.h"
#include "backend/backend_job.h"
#include "backend/backend_messages.h"
#include "cli/run_tool.h"
#include "print/link/headless_link_host.h"
#include "print/link/printer_link.h"
#include "print/stream/printer_commands.h"
#include "print/stream/stream_decoder.h"
#include "support/fast_link_config.h"
#include "support/process.h"
#include "support/pty_pair.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::RunTool;
using testing::TempDir;

TEST(BackendUri, PortsAndPace) {
  struct Case {
    const char* uri;
    const char* port;  // nullptr: refused
    int sleep;
    bool handshake;
  };
  const Case cases[] = {
      {"kelvora:/dev/usb/lp0", "/dev/usb/lp0", 200, false},
      {"kelvora:/dev/lp0?sleep=100", "/dev/lp0", 100, false},
      {"kelvora:/dev/lp0?sleep=10&handshake=1", "/dev/lp0", 50, true},
      {"kelvora:/dev/lp0?sleep=9999999", nullptr, 0, false},
      {"kelvora:socket://10.0.0.7:9100?handshake=1", "socket://10.0.0.7:9100", 200, true},
      {"kelvora:socket://10.0.0.7", "socket://10.0.0.7", 200, false},
      {"kelvora:socket://", nullptr, 0, false},
      {"kelvora:dev/lp0", nullptr, 0, false},
      {"kelvora://host/dev/lp0", nullptr, 0, false},
      {"kelvora:", nullptr, 0, false},
      {"usb:/dev/usb/lp0", nullptr, 0, false},
      {"kelvora:/dev/lp0?speed=fast", nullptr, 0, false},
      {"kelvora:/dev/lp0?handshake=yes", nullptr, 0, false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto d = ParseBackendUri(c.uri, error);
    if (c.port == nullptr) {
      EXPECT_FALSE(d) << c.uri;
      EXPECT_FALSE(error.empty()) << c.uri;
      continue;
    }
    ASSERT_TRUE(d) << c.uri << ": " << error;
    EXPECT_EQ(d->port, c.port);
    EXPECT_EQ(d->sleepTime, c.sleep) << c.uri;
    EXPECT_EQ(d->handshake, c.handshake) << c.uri;
  }
}

TEST(BackendJobOptions, CupsOptionsBecomeTheStreamOptions) {
  using Args = std::vector<std::string>;
  struct Case {
    const char* options;
    int copies;
    std::optional<Args> args;
  };
  const Case cases[] = {
      {"", 1, Args{"--copies", "1"}},
      {"job-uuid=x kelvora-mode=text kelvora-clear=0", 3,
       Args{"--copies", "3", "--mode", "text", "--clear", "0"}},
      {"kelvora-replace-font=6mm全角 kelvora-data-only", 1,
       Args{"--copies", "1", "--replace-font", "6mm全角", "--data-only"}},
      {"kelvora-data-only=false", 1, Args{"--copies", "1"}},
      {"kelvora-data-only=true", 20, Args{"--copies", "10", "--data-only"}},
      {"kelvora-mode=fancy", 1, std::nullopt},
      {"kelvora-clear=2", 1, std::nullopt},
      {"kelvora-data-only=maybe", 1, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<std::string> notes;
    std::string error;
    EXPECT_EQ(StreamOptionsOf(c.options, c.copies, notes, error), c.args) << c.options;
    EXPECT_EQ(notes.size(), c.copies > 10 ? 1u : 0u) << c.options;
  }
}

TEST(BackendJobKind, LabelFilesStreamsAndOthers) {
  TempDir dir;
  testing::WriteBytes(dir.File("p.json"), R"({"pages":[{"content":"A"}]})");
  ASSERT_EQ(RunTool({"build", dir.File("p.json"), "-o", dir.File("p.lab")}).status, 0);
  testing::WriteBytes(dir.File("s.bin"),
                      "\x1b"
                      "D");
  testing::WriteBytes(dir.File("e.bin"), "");
  testing::WriteBytes(dir.File("t.txt"), "%!PS-Adobe-3.0\n");
  testing::WriteBytes(dir.File("short.lab"), std::string("\0\x19THISISFOR", 12));
  EXPECT_EQ(ClassifyJob(dir.File("p.lab")), JobKind::LabelFile);
  EXPECT_EQ(ClassifyJob(dir.File("s.bin")), JobKind::Stream);
  EXPECT_EQ(ClassifyJob(dir.File("e.bin")), JobKind::Empty);
  EXPECT_EQ(ClassifyJob(dir.File("t.txt")), JobKind::Foreign);
  EXPECT_EQ(ClassifyJob(dir.File("short.lab")), JobKind::Foreign);
  EXPECT_EQ(ClassifyJob(dir.File("missing")), JobKind::Unreadable);
  EXPECT_EQ(ClassifyJob(dir.Path()), JobKind::Unreadable);
}

TEST(BackendMessages, ListingAndPrinterStateReasons) {
  TempDir dir;
  std::ostringstream out;
  ListBackendDevices(out, dir.Path());  // no printer devices there
  EXPECT_EQ(out.str(),
            "network kelvora \"Unknown\" \"Kelvora marker on a print server "
            "(kelvora:socket://HOST:PORT)\"\n");
  char name[] = "kelvora";
  char* argv[] = {name, nullptr};
  std::ostringstream listed, err;
  EXPECT_EQ(RunBackend(1, argv, listed, err), BACKEND_OK);
  EXPECT_NE(listed.str().find("network kelvora "), std::string::npos);

  std::ostringstream state;
  BackendLinkHost host(state);
  host.ShowPortHint(PortHint::PaperOut);
  host.ShowPortHint(PortHint::None);
  EXPECT_EQ(state.str(),
            "STATE: -media-empty-error,offline-report\nSTATE: +media-empty-error\n"
            "STATE: -media-empty-error,offline-report\n");
}

// A job as CUPS runs it: argv[0] the device URI, then job-id user title copies options [file].
struct BackendRun {
  int status;
  std::string err;
};

BackendRun RunJob(const std::string& uri, const std::string& copies, const std::string& options,
                  const std::string& file, const std::string& stdinPath = "/dev/null") {
  std::vector<std::string> argv = {uri, "7", "tester", "job", copies, options};
  if (!file.empty()) argv.push_back(file);
  testing::Process p(KELVORA_BACKEND_PATH, argv, {"DEVICE_URI=" + uri}, stdinPath);
  EXPECT_TRUE(p.Started());
  const int status = p.Wait();
  return {status, p.Err()};
}

std::string MakeLab(const TempDir& dir, const std::string& name, const std::string& json) {
  testing::WriteBytes(dir.File(name + ".json"), json);
  EXPECT_EQ(RunTool({"build", dir.File(name + ".json"), "-o", dir.File(name + ".lab")}).status, 0);
  return dir.File(name + ".lab");
}

std::string Stream(const TempDir& dir, const std::string& lab, std::vector<std::string> options) {
  std::vector<std::string> args = {"stream", lab, "-o", dir.File("expected.bin")};
  args.insert(args.end(), options.begin(), options.end());
  EXPECT_EQ(RunTool(args).status, 0);
  return testing::ReadBytes(dir.File("expected.bin"));
}

TEST(BackendJob, LabelFilesAndStreamsReachThePrinterAsKelvoraCliStreamMakesThem) {
  TempDir dir;
  const std::string text =
      MakeLab(dir, "text",
              R"({"material":1,"diameter":4,"printMode":1,"pages":[)"
              R"({"content":"A\\A10103"},{"content":"B","font":"134,宋体,12,n,n,n,n"}]})");
  const std::string graphic = MakeLab(
      dir, "graphic", R"({"printMode":0,"pages":[{"content":"AB\\A10102","frame":"方框"}]})");
  struct Case {
    std::string lab;
    std::string copies;
    std::string cupsOptions;
    std::vector<std::string> streamOptions;
  };
  const Case cases[] = {
      {text, "1", "", {}},
      {text,
       "2",
       "kelvora-clear=0 kelvora-replace-font=6mm全角 kelvora-data-only",
       {"--copies", "2", "--clear", "0", "--replace-font", "6mm全角", "--data-only"}},
      {graphic, "1", "", {}},
      {graphic, "1", "kelvora-mode=text", {"--mode", "text"}},
  };
  for (const Case& c : cases) {
    const std::string expected = Stream(dir, c.lab, c.streamOptions);
    testing::PtyPair pty;
    pty.StartReading();
    BackendRun r =
        RunJob("kelvora:" + pty.SlavePath() + "?handshake=1", c.copies, c.cupsOptions, c.lab);
    EXPECT_EQ(r.status, BACKEND_OK) << r.err;
    const std::string got = pty.WaitFor(expected.size(), 10s);
    EXPECT_EQ(got.size(), expected.size()) << c.cupsOptions;
    EXPECT_TRUE(got == expected) << c.cupsOptions;
    EXPECT_NE(r.err.find("ATTR: job-media-progress=100"), std::string::npos) << r.err;
  }

  // A stream: sent once per copy when CUPS names the file, once from standard input.
  const std::string stream = Stream(dir, graphic, {});
  for (bool fromStdin : {false, true}) {
    testing::PtyPair pty;
    pty.StartReading();
    const std::string uri = "kelvora:" + pty.SlavePath() + "?handshake=1";
    BackendRun r = fromStdin ? RunJob(uri, "2", "", "", dir.File("expected.bin"))
                             : RunJob(uri, "2", "", dir.File("expected.bin"));
    EXPECT_EQ(r.status, BACKEND_OK) << r.err;
    const std::string want = fromStdin ? stream : stream + stream;
    const std::string got = pty.WaitFor(want.size(), 20s);
    EXPECT_TRUE(got == want) << fromStdin << ": " << got.size() << " of " << want.size();
  }
}

// A text job with Chinese is asked about as kelvora-cli asks it: the job's answer (yes) prints it
// in graphic mode, so the Chinese is not lost on the way.
TEST(BackendJob, ChineseInATextJobIsPrintedInGraphicMode) {
  TempDir dir;
  const std::string lab =
      MakeLab(dir, "zh", R"({"printMode":1,"pages":[{"content":"控制-01"},{"content":"W2"}]})");
  const std::string expected = Stream(dir, lab, {});
  testing::PtyPair pty;
  pty.StartReading();
  BackendRun r = RunJob("kelvora:" + pty.SlavePath() + "?handshake=1", "1", "", lab);
  EXPECT_EQ(r.status, BACKEND_OK) << r.err;
  const std::string got = pty.WaitFor(expected.size(), 20s);
  EXPECT_TRUE(got == expected) << got.size() << " of " << expected.size();
  const std::string rasterBlock = {'\x1b', 'B'};
  EXPECT_NE(expected.find(rasterBlock), std::string::npos);
  EXPECT_NE(r.err.find("INFO: 第1页含有汉字。"), std::string::npos) << r.err;
}

TEST(BackendJob, WhatCupsIsToldWhenAJobCannotGo) {
  TempDir dir;
  testing::WriteBytes(dir.File("s.bin"),
                      "\x1b"
                      "D\x1b"
                      "D\x1b"
                      "D");
  testing::WriteBytes(dir.File("junk.bin"),
                      "\x1b"
                      "D\x1bQ");
  testing::WriteBytes(dir.File("doc.ps"), "%!PS-Adobe-3.0\nshowpage\n");
  testing::PtyPair pty;
  const std::string lab = MakeLab(dir, "p", R"({"printMode":1,"pages":[{"content":"A"}]})");
  testing::ScriptedPrompt prompt;
  HeadlessLinkHost host(20ms);
  PrinterLink other(testing::FastLinkConfig(pty.SlavePath()), prompt, host);
  struct Case {
    std::string uri;
    std::string options;
    std::string file;
    int status;
    const char* says;
  };
  const std::string port = "kelvora:" + pty.SlavePath();
  const Case cases[] = {
      {"kelvora:lp0", "", dir.File("s.bin"), BACKEND_STOP, "ERROR: no port in kelvora:lp0"},
      {"kelvora:" + dir.File("s.bin"), "", dir.File("s.bin"), BACKEND_STOP,
       "not a character device"},
      {"kelvora:/dev/usb/lp77", "", dir.File("s.bin"), BACKEND_RETRY, "没有这个设备"},
      {port, "", dir.File("s.bin"), BACKEND_RETRY, "Device or resource busy"},  // held below
      {port, "", dir.File("junk.bin"), BACKEND_CANCEL, "bytes at offset 2 are no printer"},
      {port, "", dir.File("doc.ps"), BACKEND_CANCEL, "neither a Kelvora label project file"},
      {port, "kelvora-mode=fancy", lab, BACKEND_CANCEL, "ERROR: job option kelvora-mode=fancy"},
      {port, "", dir.File("missing.bin"), BACKEND_FAILED, "ERROR: cannot read the job"},
  };
  for (const Case& c : cases) {
    const bool hold = c.says == std::string("Device or resource busy");
    if (hold) other.OpenPrinterPort();
    BackendRun r = RunJob(c.uri, "1", c.options, c.file);
    if (hold) other.ClosePrinterPort();
    EXPECT_EQ(r.status, c.status) << c.says << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_EQ(pty.Drain(), "");  // not a byte of any of them
}

// Where a printer may stop taking bytes without taking half a command: after any command, and
// inside a raster block after its header and after each column group.
std::vector<size_t> CommandBoundaries(const std::string& stream) {
  std::vector<size_t> at;
  for (const DecodedCommand& c : DecodeStream(stream)) {
    at.push_back(c.offset);
    if (c.kind != DecodedCommand::Kind::Raster) continue;
    const size_t rasterStart = c.offset + 2 + c.payload.size();
    for (size_t r = 0; r < c.raster.size(); r += RASTER_GROUP_BYTES) at.push_back(rasterStart + r);
  }
  at.push_back(stream.size());
  return at;
}

TEST(BackendJob, CancelledJobStopsAtACommandBoundary) {
  TempDir dir;
  const std::string lab =
      MakeLab(dir, "g", R"({"printMode":0,"pages":[{"content":"CABLE-\\A10199"}]})");
  const std::string stream = Stream(dir, lab, {});
  testing::PtyPair pty;
  pty.StartReading();
  const std::string uri = "kelvora:" + pty.SlavePath() + "?sleep=50";
  testing::Process p(KELVORA_BACKEND_PATH, {uri, "8", "tester", "job", "1", "", lab},
                     {"DEVICE_URI=" + uri});
  ASSERT_TRUE(p.Started());
  pty.WaitFor(3000, 20s);  // some labels are through
  p.Signal(SIGTERM);
  EXPECT_EQ(p.Wait(), BACKEND_OK) << p.Err();
  std::this_thread::sleep_for(200ms);
  const std::string got = pty.WaitFor(stream.size(), 0ms);
  ASSERT_GT(got.size(), 0u);
  EXPECT_LT(got.size(), stream.size());
  EXPECT_TRUE(stream.compare(0, got.size(), got) == 0);
  const std::vector<size_t> boundaries = CommandBoundaries(stream);
  EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), got.size()), boundaries.end())
      << got.size();
}

}  // namespace
}  // namespace kelvora
