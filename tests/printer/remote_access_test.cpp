// remote-access=true: the server listens on every address; any machine may print, but settings
// change from another machine only after a login of the system (the test has none to give),
// while this machine's own sub-commands (its local socket) still may. Other machines talk to it
// encrypted (ipps://), as PAPPL requires once logins are asked for.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include "ipp_jobs.h"
#include "printer_server.h"
#include "support/pty_pair.h"

namespace kelvora {
namespace {

// An IPv4 address of this machine that is not the loopback: how another machine reaches it.
std::string OutsideAddress() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return {};
  std::string found;
  for (ifaddrs* a = list; a != nullptr && found.empty(); a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
    char text[INET_ADDRSTRLEN];
    if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) found = text;
  }
  ::freeifaddrs(list);
  return found;
}

TEST(MarkerRemoteAccess, OtherMachinesPrintButChangeNothingWithoutALogin) {
  const std::string address = OutsideAddress();
  ASSERT_FALSE(address.empty()) << "the test needs a network interface besides the loopback";
  testing::PrinterServer server({"remote-access=true", "listen-hostname=*"});
  ASSERT_EQ(server.Problem(), "");
  testing::PtyPair pty;
  pty.StartReading();
  ASSERT_EQ(server.AddPrinter("marker", "kelvora:" + pty.SlavePath()), "");
  const std::string port = std::to_string(server.Port());

  const std::string change =
      "{\n  OPERATION Set-Printer-Attributes\n  GROUP operation-attributes-tag\n"
      "  ATTR charset attributes-charset utf-8\n"
      "  ATTR naturalLanguage attributes-natural-language en\n"
      "  ATTR uri printer-uri $uri\n  GROUP printer-attributes-tag\n"
      "  ATTR integer kelvora-sleep-time-default 300\n  STATUS successful-ok\n}\n";
  for (const std::string scheme : {"ipp", "ipps"}) {
    SCOPED_TRACE(scheme);
    const testing::ToolResult r =
        server.Ipp(scheme + "://" + address + ":" + port + "/ipp/print/marker", change);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("client-error-not-authenticated"), std::string::npos) << r.output;
  }
  // The setting is as it was; this machine's administrator changes it through the local socket.
  EXPECT_EQ(testing::PrinterAttributes(server, "marker", {"kelvora-sleep-time-default"})
                .at("kelvora-sleep-time-default"),
            "200");
  ASSERT_EQ(server.Command({"modify", "-d", "marker", "-o", "kelvora-handshake=true"}).status, 0);

  // Printing needs no login: three clear commands reach the marker.
  const std::string file = server.Dir().File("clear.bin");
  testing::WriteBytes(file,
                      "\x1b"
                      "D"
                      "\x1b"
                      "D"
                      "\x1b"
                      "D");
  const std::string print =
      "{\n  OPERATION Print-Job\n  GROUP operation-attributes-tag\n"
      "  ATTR charset attributes-charset utf-8\n"
      "  ATTR naturalLanguage attributes-natural-language en\n"
      "  ATTR uri printer-uri $uri\n  ATTR name requesting-user-name somebody\n"
      "  ATTR mimeMediaType document-format application/x-kelvora-stream\n"
      "  FILE $filename\n  STATUS successful-ok\n}\n";
  const testing::ToolResult r = server.Ipp("ipps://" + address + ":" + port + "/ipp/print/marker",
                                           print, {{"filename", file}});
  EXPECT_EQ(r.status, 0) << r.output << server.Log();
  EXPECT_EQ(pty.WaitFor(6, std::chrono::seconds(120)),
            "\x1b"
            "D"
            "\x1b"
            "D"
            "\x1b"
            "D");
}

}  // namespace
}  // namespace kelvora
