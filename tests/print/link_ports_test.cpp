// The kinds of port a job may use and how each one fails: a device taken by another job, a
// print server reached over TCP, and the reasons shown when a port does not open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>
#include <functional>
#include <thread>

#include "platform/ini_profile.h"
#include "platform/messages.h"
#include "print/job/print_start.h"
#include "print/job/raster_block.h"
#include "print/link/cups_queue.h"
#include "print/link/headless_link_host.h"
#include "print/link/socket_port.h"
#include "print/stream/printer_commands.h"
#include "support/fast_link_config.h"
#include "support/pty_pair.h"
#include "support/scripted_prompt.h"
#include "support/tcp_listener.h"
#include "support/temp_dir.h"
#include "support/unit_boundaries.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::FastLinkConfig;
using testing::ScriptedPrompt;

struct Job {
  explicit Job(LinkConfig config) : host(20ms), link(std::move(config), prompt, host) {}
  ScriptedPrompt prompt;
  HeadlessLinkHost host;
  PrinterLink link;
};

// A job of `count` raster groups, and its bytes.
std::string SendGroups(PrinterLink& link, int count, Sent* result) {
  CollectingSink expected;
  *result = Sent::Written;
  for (int i = 0; i < count && *result == Sent::Written; ++i) {
    const PrinterCommand c = RasterGroupCommand(std::string(128, static_cast<char>(i)));
    *result = SendCommand(link, c);
    (void)SendCommand(expected, c);
  }
  return expected.Bytes();
}

int OpenError(Job& job) {
  try {
    job.link.OpenPrinterPort();
  } catch (const PortError& e) {
    EXPECT_STREQ(e.what(), Text(Msg::PortOpenFailed));
    return e.Errno();
  }
  ADD_FAILURE() << "the port opened";
  return 0;
}

TEST(ExclusivePort, SecondJobOnTheSamePortIsTurnedAway) {
  testing::PtyPair pty;
  pty.StartReading();
  Job first(FastLinkConfig(pty.SlavePath()));
  first.link.OpenPrinterPort();
  ASSERT_TRUE(first.link.PortOpen());

  Job second(FastLinkConfig(pty.SlavePath()));
  EXPECT_EQ(OpenError(second), EBUSY);
  EXPECT_FALSE(second.link.PortOpen());
  // What keeps it out is the lock on the open device, which the kernel drops with its holder,
  // not the terminal's exclusive mode, which would outlive a holder that is killed.
  {
    UniqueFd probe(::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    ASSERT_TRUE(probe.Valid());
    int exclusive = -1;
    ASSERT_EQ(::ioctl(probe.Get(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
  }

  // The whole of the first job arrives, not mixed with anything.
  Sent result = Sent::Stop;
  const std::string expected = SendGroups(first.link, 20, &result);
  EXPECT_EQ(result, Sent::Written);
  first.link.ClosePrinterPort();
  EXPECT_EQ(pty.WaitFor(expected.size(), 5s), expected);

  // Closed: the next job gets the port, and the terminal is as it was (it outlives the job, as
  // the virtual printer's does).
  Job third(FastLinkConfig(pty.SlavePath()));
  third.link.OpenPrinterPort();
  EXPECT_TRUE(third.link.PortOpen());
  third.link.ClosePrinterPort();
  UniqueFd probe(::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  ASSERT_TRUE(probe.Valid());
  int exclusive = -1;
  ASSERT_EQ(::ioctl(probe.Get(), TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
}

TEST(PrintServer, JobReachesTheServerByteForByte) {
  for (bool handshake : {false, true}) {
    testing::TcpListener server;
    LinkConfig config = FastLinkConfig(server.Uri());
    config.handshake = handshake;
    Job job(config);
    job.link.OpenPrinterPort();
    ASSERT_TRUE(job.link.PortOpen());
    Sent result = Sent::Stop;
    const std::string expected = SendGroups(job.link, 40, &result);
    EXPECT_EQ(result, Sent::Written);
    // The end of the job tells the server, which then closes: nothing is lost on the way.
    job.link.ClosePrinterPort();
    EXPECT_EQ(server.WaitForEnd(5s), expected) << handshake;
    EXPECT_TRUE(job.prompt.messages.empty());
  }
}

TEST(PrintServer, RefusedIsAnOpenErrorAndAResetAWriteError) {
  {
    Job job(FastLinkConfig("socket://127.0.0.1:" + std::to_string(testing::UnusedTcpPort())));
    EXPECT_EQ(OpenError(job), ECONNREFUSED);
  }
  testing::TcpListener server(1000);  // goes away after about eight commands
  Job job(FastLinkConfig(server.Uri()));
  job.link.OpenPrinterPort();
  Sent result = Sent::Written;
  SendGroups(job.link, 10, &result);
  // On a busy machine the server may not have read yet, and the socket buffers take a lot: the
  // writes after its reset are the ones that must fail.
  if (result == Sent::Written) {
    server.WaitForEnd(10s);
    SendGroups(job.link, 1000, &result);
  }
  EXPECT_EQ(result, Sent::Stop);
  EXPECT_TRUE(job.link.Failed());
  EXPECT_EQ(job.prompt.Texts(), std::vector<std::string>{Text(Msg::WriteError)});
  job.link.ClosePrinterPort();
}

// A job on a print server is done once the server has taken every byte: one that never reads,
// resets midway or keeps what it has not taken is a failure that says how many bytes it did not
// take; one that reads slowly is waited for; one that took everything and keeps the connection
// open is done when the time limit comes.
TEST(PrintServer, TheServerTakesEveryByteBeforeTheJobIsDone) {
  struct Case {
    const char* name;
    testing::ServerManner manner;
    bool ok;
    const char* says;  // in the warning
  };
  auto manner = [](auto set) {
    testing::ServerManner m;
    set(m);
    return m;
  };
  const Case cases[] = {
      {"never reads", manner([](auto& m) {
         m.neverRead = true;
         m.receiveBuffer = 1024;
       }),
       false, "打印服务器没有接收最后 "},
      {"resets after 3000 bytes", manner([](auto& m) { m.resetAfter = 3000; }), false,
       Text(Msg::WriteError)},
      {"reads slowly", manner([](auto& m) {
         m.readPause = 20ms;
         m.readSize = 256;
       }),
       true, ""},
      {"keeps the connection open", manner([](auto& m) { m.keepOpen = true; }), true, ""},
  };
  for (const Case& c : cases) {
    testing::TcpListener server(c.manner);
    LinkConfig config = FastLinkConfig(server.Uri());
    config.handshake = true;
    config.timings.drainTimeout = 500ms;
    Job job(config);
    job.link.OpenPrinterPort();
    ASSERT_TRUE(job.link.PortOpen());
    Sent result = Sent::Stop;
    const std::string expected = SendGroups(job.link, 48, &result);  // 6 KB
    job.link.ClosePrinterPort();
    EXPECT_EQ(job.link.Failed(), !c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(result, Sent::Written) << c.name;
      EXPECT_TRUE(job.prompt.messages.empty()) << c.name << ": " << job.prompt.Texts().front();
      EXPECT_TRUE(server.WaitFor(expected.size(), 10s) == expected) << c.name;
      EXPECT_EQ(job.host.Status(), Text(Msg::StatusDraining)) << c.name;  // the wait was told
    } else {
      ASSERT_FALSE(job.prompt.messages.empty()) << c.name;
      EXPECT_NE(job.prompt.Texts().back().find(c.says), std::string::npos)
          << c.name << ": " << job.prompt.Texts().back();
    }
  }
}

// The backend's link: a port that is busy or not there yet is tried again until it opens or
// the job is stopped; one that can never open is not waited for.
class WaitingHost : public HeadlessLinkHost {
 public:
  WaitingHost() : HeadlessLinkHost(20ms) {}
  void ShowPortWait(const PortError& e) override {
    waits.push_back(e.Errno());
    if (onWait) onWait();
  }
  void ShowPortReady() override { ready = true; }
  std::vector<int> waits;
  bool ready = false;
  std::function<void()> onWait;
};

TEST(WaitForPort, BusyOrAbsentPortIsWaitedFor) {
  testing::PtyPair pty;
  pty.StartReading();
  Job holder(FastLinkConfig(pty.SlavePath()));
  holder.link.OpenPrinterPort();
  std::unique_ptr<testing::TcpListener> late;
  const int port = testing::UnusedTcpPort();
  struct Case {
    std::string device;
    int err;
    std::function<void()> free;  // after the second wait
  };
  const Case cases[] = {
      {pty.SlavePath(), EBUSY, [&] { holder.link.ClosePrinterPort(); }},
      {"socket://127.0.0.1:" + std::to_string(port), ECONNREFUSED, [&] {
         testing::ServerManner m;
         m.port = port;
         late = std::make_unique<testing::TcpListener>(m);
       }},
  };
  for (const Case& c : cases) {
    testing::ScriptedPrompt prompt;
    WaitingHost host;
    LinkConfig config = FastLinkConfig(c.device);
    config.waitForPort = true;
    config.timings.portRetry = 20ms;
    PrinterLink link(config, prompt, host);
    host.onWait = [&] {
      if (host.waits.size() == 2) c.free();
    };
    link.OpenPrinterPort();
    EXPECT_TRUE(link.PortOpen()) << c.device;
    EXPECT_EQ(host.waits, (std::vector<int>{c.err, c.err})) << c.device;
    EXPECT_TRUE(host.ready);
    EXPECT_EQ(SendCommand(link, ClearCommand()), Sent::Written);
    link.ClosePrinterPort();
    EXPECT_TRUE(prompt.messages.empty());
  }
}

TEST(WaitForPort, StopEndsTheWaitAndAPortThatCanNeverOpenIsNotWaitedFor) {
  testing::PtyPair pty;
  Job holder(FastLinkConfig(pty.SlavePath()));
  holder.link.OpenPrinterPort();
  testing::ScriptedPrompt prompt;
  WaitingHost host;
  LinkConfig config = FastLinkConfig(pty.SlavePath());
  config.waitForPort = true;
  config.timings.portRetry = 20ms;
  PrinterLink link(config, prompt, host);
  host.onWait = [&] { link.Cancel(); };
  link.OpenPrinterPort();
  EXPECT_FALSE(link.PortOpen());
  EXPECT_EQ(host.waits.size(), 1u);

  testing::TempDir dir;
  testing::WriteBytes(dir.File("plain"), "");
  config.devicePath = dir.File("plain");
  WaitingHost host2;
  PrinterLink plain(config, prompt, host2);
  EXPECT_THROW(plain.OpenPrinterPort(), PortError);
  EXPECT_TRUE(host2.waits.empty());
}

// A printer that goes away during the job is waited for; then the label under way goes again
// from its beginning and the job goes on. The labels it had whole are not sent again.
TEST(WaitForPort, PrinterThatGoesAwayIsWaitedForAndTheLabelUnderWayGoesAgain) {
  // Eight labels of 60 groups each: more than the sockets' buffers hold while the first server
  // reads slowly, so that it goes away in the middle of the job.
  CollectingSink reference;
  auto sendLabels = [](CommandSink& sink) {
    for (int label = 0; label < 8; ++label) {
      std::string groups(60 * RASTER_GROUP_BYTES, static_cast<char>(label + 1));
      if (SendRasterBlock(sink, 0, 0, 1, groups) != Sent::Written) return Sent::Stop;
    }
    return Sent::Written;
  };
  ASSERT_EQ(sendLabels(reference), Sent::Written);
  const std::string stream = reference.Bytes();

  testing::ServerManner first;
  first.resetAfter = stream.size() / 3;
  first.receiveBuffer = 2048;
  first.readSize = 512;
  first.readPause = 1ms;
  auto server = std::make_unique<testing::TcpListener>(first);
  const int port = server->Port();
  testing::ScriptedPrompt prompt;
  WaitingHost host;
  LinkConfig config = FastLinkConfig(server->Uri());
  config.handshake = true;
  config.waitForPort = true;
  config.timings.portRetry = 50ms;
  PrinterLink link(config, prompt, host);
  Sent result = Sent::Stop;
  std::thread job([&] {
    link.OpenPrinterPort();
    result = sendLabels(link);
    link.ClosePrinterPort();
  });
  // The first server goes away; another one takes its port.
  const std::string before = server->WaitForEnd(30s);
  server.reset();
  testing::ServerManner second;
  second.port = port;
  testing::TcpListener back(second);
  job.join();
  const std::string after = back.WaitForEnd(30s);

  EXPECT_EQ(result, Sent::Written);
  EXPECT_FALSE(link.Failed());
  EXPECT_TRUE(prompt.messages.empty()) << (prompt.messages.empty() ? "" : prompt.Texts().front());
  EXPECT_FALSE(host.waits.empty());
  EXPECT_TRUE(host.ready);
  ASSERT_LE(after.size(), stream.size());
  const size_t resent = stream.size() - after.size();
  EXPECT_TRUE(stream.compare(resent, std::string::npos, after) == 0);
  EXPECT_TRUE(testing::IsUnitBoundary(stream, resent)) << resent;
  EXPECT_TRUE(stream.compare(0, before.size(), before) == 0);
  // Nothing the first server did not take is lost, and the labels it had whole are not sent
  // again.
  EXPECT_LE(resent, before.size());
  const size_t label = stream.size() / 8;
  EXPECT_GE(resent, static_cast<size_t>(testing::UnitsIn(stream, before.size())) * label);
}

TEST(PrintServer, Addresses) {
  struct Case {
    const char* uri;
    const char* host;  // nullptr: not an address
    const char* port;
  };
  const Case cases[] = {
      {"socket://printer", "printer", "9100"},      {"socket://10.0.0.7:9101", "10.0.0.7", "9101"},
      {"socket://[::1]:631", "::1", "631"},         {"socket://[fe80::1]", "fe80::1", "9100"},
      {"socket://host:9100/", "host", "9100"},      {"socket://", nullptr, nullptr},
      {"socket://host:", nullptr, nullptr},         {"socket://host:0", nullptr, nullptr},
      {"socket://host:65536", nullptr, nullptr},    {"socket://host:91a", nullptr, nullptr},
      {"socket://host:9100?x=1", nullptr, nullptr}, {"socket://user@host", nullptr, nullptr},
      {"socket://[::1", nullptr, nullptr},          {"/dev/lp0", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    auto a = ParseSocketUri(c.uri);
    if (c.host == nullptr) {
      EXPECT_FALSE(a) << c.uri;
      continue;
    }
    ASSERT_TRUE(a) << c.uri;
    EXPECT_EQ(a->host, c.host);
    EXPECT_EQ(a->port, c.port);
  }
  Job bad(FastLinkConfig("socket://nohost:"));
  EXPECT_EQ(OpenError(bad), 0);
}

TEST(PortReason, TellsWhatToDo) {
  struct Case {
    int err;
    const char* has;
  };
  const Case cases[] = {
      {EACCES, "lp 组"},        {EPERM, "usermod -aG lp"}, {EBUSY, "另一个打印作业"},
      {ENOENT, "没有这个设备"}, {ENODEV, "没有这个设备"},  {ECONNREFUSED, "拒绝连接"},
      {ETIMEDOUT, "连不上"},
  };
  for (const Case& c : cases) {
    const std::string reason =
        PortErrorReason(PortError(Text(Msg::PortOpenFailed), "/dev/lp0: why", c.err));
    EXPECT_EQ(reason.rfind("/dev/lp0: why（", 0), 0u) << reason;
    EXPECT_NE(reason.find(c.has), std::string::npos) << reason;
  }
  EXPECT_EQ(PortErrorReason(PortError(Text(Msg::NotParallelPort), "x: not a character device")),
            "x: not a character device");
}

TEST(LinkProfile, HandshakePrintServersAndQueues) {
  struct Case {
    const char* profile;
    const char* device;
    bool handshake;
    const char* queue;
  };
  const Case cases[] = {
      {"", "/dev/lp0", false, ""},
      {"[Printer]\nHandshake=1\n", "/dev/lp0", true, ""},
      {"[Printer]\nName=LPT2\nHandshake=0\n[Ports]\nLPT2=socket://10.0.0.7\n", "socket://10.0.0.7",
       false, ""},
      {"[Printer]\nName= cups:Marker \n", "/dev/lp0", false, "Marker"},
      {"[Printer]\nName=CUPS:\n", "/dev/lp0", false, ""},
      {"[Printer]\nName=CUPSMarker\n", "/dev/lp0", false, ""},
  };
  for (const Case& c : cases) {
    IniProfile p;
    p.SetText(c.profile);
    const LinkConfig config = ReadLinkConfig(p);
    EXPECT_EQ(config.devicePath, c.device) << c.profile;
    EXPECT_EQ(config.handshake, c.handshake) << c.profile;
    EXPECT_EQ(config.queue, c.queue) << c.profile;
  }
}

}  // namespace
}  // namespace kelvora
