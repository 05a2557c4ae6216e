// The CUPS backend "kelvora": its device URIs and job options, and whole jobs run as CUPS runs
// them (the device URI as argv[0], the job in a file or on standard input) onto a
// pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "backend/backend.h"
#include "backend/backend_device.h"
#include "backend/backend_job.h"
#include "backend/backend_messages.h"
#include "cli/run_tool.h"
#include "platform/messages.h"
#include "print/link/headless_link_host.h"
#include "print/link/printer_link.h"
#include "print/stream/printer_commands.h"
#include "print/stream/stream_decoder.h"
#include "support/fast_link_config.h"
#include "support/process.h"
#include "support/pty_pair.h"
#include "support/scripted_prompt.h"
#include "support/tcp_listener.h"
#include "support/temp_dir.h"
#include "support/unit_boundaries.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::RunTool;
using testing::TempDir;

TEST(BackendUri, PortsPaceAndWhatIsWrongWithThem) {
  struct Case {
    const char* uri;
    const char* port;  // nullptr: refused, with `says` in the reason
    int sleep;
    bool handshake;
    int retry;
    const char* says;  // the reason, or a note
  };
  const Case cases[] = {
      {"kelvora:/dev/usb/lp0", "/dev/usb/lp0", 200, false, 5, ""},
      {"kelvora:/dev/lp0?sleep=100", "/dev/lp0", 100, false, 5, ""},
      {"kelvora:/dev/lp0?sleep=10&handshake=1", "/dev/lp0", 50, true, 5, "held to 50 ms"},
      {"kelvora:/dev/lp0?sleep=999999999", "/dev/lp0", 300, false, 5, "held to 300 ms"},
      {"kelvora:/dev/lp0?retry=1", "/dev/lp0", 200, false, 1, ""},
      {"kelvora:socket://10.0.0.7:9100?handshake=1", "socket://10.0.0.7:9100", 200, true, 5, ""},
      {"kelvora:socket://10.0.0.7", "socket://10.0.0.7", 200, false, 5, ""},
      {"kelvora:/dev/lp0?sleep=abc", nullptr, 0, false, 0, "the pause is a number"},
      {"kelvora:/dev/lp0?sleep=-5", nullptr, 0, false, 0, "the pause is a number"},
      {"kelvora:/dev/lp0?handshake=yes", nullptr, 0, false, 0, "handshake is 0 or 1"},
      {"kelvora:/dev/lp0?retry=0", nullptr, 0, false, 0, "retry is a number of seconds"},
      {"kelvora:/dev/lp0?speed=fast", nullptr, 0, false, 0, "unknown option"},
      {"kelvora:socket://", nullptr, 0, false, 0, "no print server address"},
      {"kelvora:dev/lp0", nullptr, 0, false, 0, "no port"},
      {"kelvora://host/dev/lp0", nullptr, 0, false, 0, "no port"},
      {"kelvora:", nullptr, 0, false, 0, "no port"},
      {"usb:/dev/usb/lp0", nullptr, 0, false, 0, "not a kelvora: URI"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto d = ParseBackendUri(c.uri, error);
    if (c.port == nullptr) {
      EXPECT_FALSE(d) << c.uri;
      EXPECT_NE(error.find(c.says), std::string::npos) << c.uri << ": " << error;
      continue;
    }
    ASSERT_TRUE(d) << c.uri << ": " << error;
    EXPECT_EQ(d->port, c.port);
    EXPECT_EQ(d->sleepTime, c.sleep) << c.uri;
    EXPECT_EQ(d->handshake, c.handshake) << c.uri;
    EXPECT_EQ(d->retrySeconds, c.retry) << c.uri;
    EXPECT_EQ(d->notes.empty(), std::string(c.says).empty()) << c.uri;
    if (!d->notes.empty()) {
      EXPECT_NE(d->notes[0].find(c.says), std::string::npos) << d->notes[0];
    }
  }
}

TEST(BackendCopies, WholeNumbersInRoundsOfTen) {
  struct Case {
    const char* text;
    std::optional<int> copies;
    std::vector<int> rounds;
  };
  const Case cases[] = {
      {"1", 1, {1}},
      {"10", 10, {10}},
      {"25", 25, {10, 10, 5}},
      {"9999", 9999, {}},
      {"0", std::nullopt, {}},
      {"-1", std::nullopt, {}},
      {"abc", std::nullopt, {}},
      {"1000000000000", std::nullopt, {}},
      {"", std::nullopt, {}},
      {"2 ", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ParseCopies(c.text, error), c.copies) << c.text;
    if (!c.copies) {
      EXPECT_NE(error.find(std::string("copies \"") + c.text + "\": not a number of copies"),
                std::string::npos)
          << error;
    } else if (!c.rounds.empty()) {
      EXPECT_EQ(CopyRounds(*c.copies), c.rounds) << c.text;
    }
  }
  EXPECT_EQ(CopyRounds(9999).size(), 1000u);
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
  EXPECT_EQ(RunBackend(1, argv, listed, err), BackendExit::Ok);
  EXPECT_NE(listed.str().find("network kelvora "), std::string::npos);

  // The printer's state reasons: each told when it comes and when it goes.
  std::ostringstream state;
  BackendLinkHost host(state);
  host.ShowPortWait(PortError("", "/dev/usb/lp0: busy", EBUSY));
  host.ShowPortWait(PortError("", "/dev/usb/lp0: busy", EBUSY));
  host.ShowPortReady();
  host.ShowPortHint(PortHint::PaperOut);
  host.ShowPortHint(PortHint::None);
  host.ShowLinkStatus(Text(Msg::StatusStalled));
  host.ShowLinkStatus(Text(Msg::StatusSending));
  host.ShowPortWait(PortError("", "socket://printbox: refused", ECONNREFUSED));
  host.ShowPortReady();
  std::vector<std::string> reasons;
  std::istringstream lines(state.str());
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("STATE: ", 0) == 0) reasons.push_back(l.substr(7));
  }
  EXPECT_EQ(reasons, (std::vector<std::string>{"+connecting-to-device", "-connecting-to-device",
                                               "+media-empty-error", "-media-empty-error",
                                               "+offline-report", "-offline-report",
                                               "+offline-report", "-offline-report"}))
      << state.str();
  // Why the job waits, said once while it stays the same.
  const std::string told = state.str();
  size_t waits = 0;
  for (size_t at = 0; (at = told.find("INFO: waiting for the printer: ", at)) != std::string::npos;
       ++at) {
    ++waits;
  }
  EXPECT_EQ(waits, 2u) << told;
  EXPECT_NE(told.find("INFO: waiting for the printer: 打开端口出错"), std::string::npos) << told;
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
    EXPECT_EQ(r.status, ExitStatus(BackendExit::Ok)) << r.err;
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
    EXPECT_EQ(r.status, ExitStatus(BackendExit::Ok)) << r.err;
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
  EXPECT_EQ(r.status, ExitStatus(BackendExit::Ok)) << r.err;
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
  // One command, then anything: it decodes as raw text, but no job sends text outside a page.
  testing::WriteBytes(dir.File("tail.bin"),
                      "\x1b"
                      "D%!PS-Adobe-3.0\nshowpage\n");
  testing::WriteBytes(dir.File("doc.ps"), "%!PS-Adobe-3.0\nshowpage\n");
  testing::PtyPair pty;
  const std::string lab = MakeLab(dir, "p", R"({"printMode":1,"pages":[{"content":"A"}]})");
  struct Case {
    std::string uri;
    std::string copies;
    std::string options;
    std::string file;
    BackendExit status;
    std::string says;
  };
  const std::string port = "kelvora:" + pty.SlavePath();
  const Case cases[] = {
      {"kelvora:lp0", "1", "", dir.File("s.bin"), BackendExit::Stop,
       "ERROR: no port in kelvora:lp0"},
      {port + "?sleep=abc", "1", "", dir.File("s.bin"), BackendExit::Stop,
       "ERROR: \"sleep=abc\" in the device URI: the pause is a number"},
      {port + "?handshake=yes", "1", "", dir.File("s.bin"), BackendExit::Stop,
       "handshake is 0 or 1"},
      // A port that is not a device stops the queue, with the reason CUPS shows.
      {"kelvora:" + dir.File("s.bin"), "1", "", dir.File("s.bin"), BackendExit::Stop,
       "ERROR: 端口 " + dir.File("s.bin") + " 不是打印机设备"},
      {"kelvora:" + dir.Path(), "1", "", dir.File("s.bin"), BackendExit::Stop,
       "ERROR: 端口 " + dir.Path() + " 不是打印机设备"},
      {port, "1", "", dir.File("junk.bin"), BackendExit::Cancel,
       "bytes at offset 2 are no printer"},
      {port, "1", "", dir.File("tail.bin"), BackendExit::Cancel, "text outside a page at offset 2"},
      {port, "1", "", dir.File("doc.ps"), BackendExit::Cancel,
       "neither a Kelvora label project file"},
      {port, "1", "kelvora-mode=fancy", lab, BackendExit::Cancel,
       "ERROR: job option kelvora-mode=fancy"},
      {port, "1", "", dir.File("missing.bin"), BackendExit::Failed, "ERROR: cannot read the job"},
      {port, "0", "", lab, BackendExit::Cancel, "ERROR: copies \"0\": not a number of copies"},
      {port, "-1", "", lab, BackendExit::Cancel, "ERROR: copies \"-1\": not a number of copies"},
      {port, "abc", "", lab, BackendExit::Cancel, "ERROR: copies \"abc\": not a number of copies"},
      {port, "1000000000000", "", lab, BackendExit::Cancel, "not a number of copies (1..9999)"},
  };
  for (const Case& c : cases) {
    BackendRun r = RunJob(c.uri, c.copies, c.options, c.file);
    EXPECT_EQ(r.status, ExitStatus(c.status)) << c.says << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("WARNING:"), std::string::npos) << r.err;
  }
  EXPECT_EQ(pty.Drain(), "");  // not a byte of any of them
}

// Waits until `text` shows in what the process said (at most `timeout`).
bool Says(testing::Process& p, const std::string& text, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (p.Err().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// A port that is busy or not there is waited for, as CUPS's own backends do: the job stays in
// the backend (and in its place in the queue) until the port opens or the job is cancelled.
TEST(BackendJob, BusyOrAbsentPortIsWaitedFor) {
  TempDir dir;
  const std::string lab =
      MakeLab(dir, "g", R"({"printMode":0,"pages":[{"content":"AB\\A10103","frame":"方框"}]})");
  const std::string expected = Stream(dir, lab, {});
  testing::PtyPair pty;
  pty.StartReading();
  // Another job holds the port.
  testing::ScriptedPrompt prompt;
  HeadlessLinkHost otherHost(20ms);
  PrinterLink other(testing::FastLinkConfig(pty.SlavePath()), prompt, otherHost);
  other.OpenPrinterPort();
  const std::string uri = "kelvora:" + pty.SlavePath() + "?handshake=1&retry=1";
  testing::Process busy(KELVORA_BACKEND_PATH, {uri, "9", "tester", "job", "1", "", lab},
                        {"DEVICE_URI=" + uri});
  ASSERT_TRUE(Says(busy, "STATE: +connecting-to-device", 20s)) << busy.Err();
  // The line after the STATE line, which a loaded machine may not have written yet.
  EXPECT_TRUE(Says(busy, "INFO: waiting for the printer: ", 20s)) << busy.Err();
  std::this_thread::sleep_for(1500ms);  // it tries again, and waits on
  other.ClosePrinterPort();
  EXPECT_EQ(busy.Wait(), ExitStatus(BackendExit::Ok)) << busy.Err();
  EXPECT_NE(busy.Err().find("STATE: -connecting-to-device"), std::string::npos) << busy.Err();
  EXPECT_NE(busy.Err().find("INFO: 打印完毕"), std::string::npos) << busy.Err();
  const std::string got = pty.WaitFor(expected.size(), 10s);
  EXPECT_TRUE(got == expected) << got.size() << " of " << expected.size();

  // A device that is not there; the job is cancelled while it waits.
  const std::string absent = "kelvora:" + dir.File("lp7") + "?retry=1";
  testing::Process waiting(KELVORA_BACKEND_PATH, {absent, "10", "tester", "job", "1", "", lab},
                           {"DEVICE_URI=" + absent});
  ASSERT_TRUE(Says(waiting, "INFO: waiting for the printer: 找不到端口 " + dir.File("lp7"), 20s))
      << waiting.Err();
  waiting.Signal(SIGTERM);
  EXPECT_EQ(waiting.Wait(), ExitStatus(BackendExit::Ok)) << waiting.Err();
  EXPECT_EQ(waiting.Err().find("ERROR:"), std::string::npos) << waiting.Err();
}

// A cancelled job (SIGTERM, as CUPS's cancel sends it) ends after the label under way, and the
// next job reaches the printer whole.
TEST(BackendJob, CancelledJobEndsAfterTheLabelUnderWay) {
  TempDir dir;
  const std::string lab =
      MakeLab(dir, "g", R"({"printMode":0,"pages":[{"content":"CABLE-\\A10199"}]})");
  const std::string stream = Stream(dir, lab, {});
  const std::string small =
      MakeLab(dir, "s", R"({"printMode":0,"pages":[{"content":"X1","frame":"圆框"}]})");
  const std::string next = Stream(dir, small, {});
  testing::PtyPair pty;
  pty.StartReading();
  const std::string uri = "kelvora:" + pty.SlavePath() + "?sleep=50";
  testing::Process p(KELVORA_BACKEND_PATH, {uri, "8", "tester", "job", "1", "", lab},
                     {"DEVICE_URI=" + uri});
  ASSERT_TRUE(p.Started());
  pty.WaitFor(3000, 20s);  // some labels are through, one is under way
  p.Signal(SIGTERM);
  EXPECT_EQ(p.Wait(), ExitStatus(BackendExit::Ok)) << p.Err();
  std::this_thread::sleep_for(200ms);
  const std::string got = pty.WaitFor(stream.size(), 0ms);
  ASSERT_GT(got.size(), 0u);
  EXPECT_LT(got.size(), stream.size());
  EXPECT_TRUE(stream.compare(0, got.size(), got) == 0);
  EXPECT_TRUE(testing::IsUnitBoundary(stream, got.size())) << got.size();
  EXPECT_NE(p.Err().find("INFO: 打印已取消：在第 " +
                         std::to_string(testing::UnitsIn(stream, got.size())) +
                         " 个标签（共 99 个）之后停止。"),
            std::string::npos)
      << p.Err();

  BackendRun second = RunJob("kelvora:" + pty.SlavePath() + "?handshake=1", "1", "", small);
  EXPECT_EQ(second.status, ExitStatus(BackendExit::Ok)) << second.err;
  const std::string all = pty.WaitFor(got.size() + next.size(), 10s);
  EXPECT_TRUE(all.substr(got.size()) == next);
}

// A printer that takes nothing cannot get the rest of its label: the cancelled job ends at the
// stop grace, says what the printer holds, and stops the queue until someone has switched it off
// and on.
TEST(BackendJob, CancelOfAStalledJobSaysThePrinterHoldsPartOfALabel) {
  TempDir dir;
  const std::string lab =
      MakeLab(dir, "g", R"({"printMode":0,"pages":[{"content":"CABLE-\\A10199"}]})");
  testing::PtyPair pty;  // nobody reads
  const std::string uri = "kelvora:" + pty.SlavePath() + "?handshake=1";
  testing::Process p(KELVORA_BACKEND_PATH, {uri, "8", "tester", "job", "1", "", lab},
                     {"DEVICE_URI=" + uri});
  ASSERT_TRUE(Says(p, "STATE: +offline-report", 60s)) << p.Err();
  p.Signal(SIGTERM);
  EXPECT_EQ(p.Wait(), ExitStatus(BackendExit::Stop)) << p.Err();
  EXPECT_NE(p.Err().find("ERROR: 打印已取消：在第 "), std::string::npos) << p.Err();
  EXPECT_NE(p.Err().find("下次打印前请先关闭打印机电源，再重新打开。"), std::string::npos)
      << p.Err();
}

// A printer that goes away during the job (here a print server that is switched off and on) is
// waited for; then the label that was under way goes again from its beginning, and the job goes
// on to its end. The labels the printer had whole are not sent twice.
TEST(BackendJob, PrinterThatGoesAwayIsWaitedForAndTheJobGoesOn) {
  TempDir dir;
  const std::string lab =
      MakeLab(dir, "g", R"({"printMode":0,"pages":[{"content":"CABLE-\\A10112"}]})");
  const std::string stream = Stream(dir, lab, {});
  testing::ServerManner first;
  first.resetAfter = stream.size() / 3;
  first.receiveBuffer = 2048;
  first.readSize = 512;
  first.readPause = 1ms;
  auto server = std::make_unique<testing::TcpListener>(first);
  const int port = server->Port();
  const std::string uri = "kelvora:" + server->Uri() + "?handshake=1&retry=1";
  testing::Process p(KELVORA_BACKEND_PATH, {uri, "11", "tester", "job", "1", "", lab},
                     {"DEVICE_URI=" + uri});
  const std::string before = server->WaitForEnd(60s);
  server.reset();
  ASSERT_TRUE(Says(p, "STATE: +connecting-to-device", 30s)) << p.Err();
  testing::ServerManner second;
  second.port = port;
  testing::TcpListener back(second);
  EXPECT_EQ(p.Wait(), ExitStatus(BackendExit::Ok)) << p.Err();
  const std::string after = back.WaitForEnd(30s);
  EXPECT_NE(p.Err().find("INFO: 打印完毕"), std::string::npos) << p.Err();
  ASSERT_LT(after.size(), stream.size());
  const size_t resent = stream.size() - after.size();
  EXPECT_TRUE(stream.compare(resent, std::string::npos, after) == 0);
  EXPECT_TRUE(testing::IsUnitBoundary(stream, resent)) << resent;
  EXPECT_LE(resent, before.size());
  EXPECT_GE(testing::UnitsIn(stream, resent), testing::UnitsIn(stream, before.size()));
}

// lp -n 25: three rounds of at most 10 copies, each one a whole job (a text job's store is
// cleared again before the next round).
TEST(BackendJob, ManyCopiesGoInRoundsOfTen) {
  TempDir dir;
  const std::string lab = MakeLab(dir, "t", R"({"printMode":1,"pages":[{"content":"A1"}]})");
  // The first round as asked (no clearing), the others clear first.
  const std::string want = Stream(dir, lab, {"--copies", "10", "--clear", "0"}) +
                           Stream(dir, lab, {"--copies", "10", "--clear", "1"}) +
                           Stream(dir, lab, {"--copies", "5", "--clear", "1"});
  testing::PtyPair pty;
  pty.StartReading();
  BackendRun r = RunJob("kelvora:" + pty.SlavePath() + "?handshake=1", "25", "kelvora-clear=0", lab);
  EXPECT_EQ(r.status, ExitStatus(BackendExit::Ok)) << r.err;
  EXPECT_NE(r.err.find("INFO: 25 copies, sent in 3 rounds of at most 10"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("INFO: round 3 of 3: copies 21 to 25"), std::string::npos) << r.err;
  const std::string got = pty.WaitFor(want.size(), 20s);
  EXPECT_TRUE(got == want) << got.size() << " of " << want.size();
}

}  // namespace
}  // namespace kelvora
