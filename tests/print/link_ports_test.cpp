// The kinds of port a job may use and how each one fails: a device taken by another job, a
// print server reached over TCP, and the reasons shown when a port does not open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>

#include "platform/ini_profile.h"
#include "platform/messages.h"
#include "print/job/print_start.h"
#include "print/link/cups_queue.h"
#include "print/link/headless_link_host.h"
#include "print/link/socket_port.h"
#include "print/stream/printer_commands.h"
#include "support/fast_link_config.h"
#include "support/pty_pair.h"
#include "support/scripted_prompt.h"
#include "support/tcp_listener.h"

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
std::string SendGroups(PrinterLink& link, int count, int* result) {
  CollectingSink expected;
  *result = 0;
  for (int i = 0; i < count && *result == 0; ++i) {
    const PrinterCommand c = RasterGroupCommand(std::string(128, static_cast<char>(i)));
    *result = SendCommand(link, c);
    SendCommand(expected, c);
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
  int result = 1;
  const std::string expected = SendGroups(first.link, 20, &result);
  EXPECT_EQ(result, 0);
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
    int result = 1;
    const std::string expected = SendGroups(job.link, 40, &result);
    EXPECT_EQ(result, 0);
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
  int result = 0;
  SendGroups(job.link, 10, &result);
  // On a busy machine the server may not have read yet, and the socket buffers take a lot: the
  // writes after its reset are the ones that must fail.
  if (result == 0) {
    server.WaitForEnd(10s);
    SendGroups(job.link, 1000, &result);
  }
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(job.link.Failed());
  EXPECT_EQ(job.prompt.Texts(), std::vector<std::string>{Text(Msg::WriteError)});
  job.link.ClosePrinterPort();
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
