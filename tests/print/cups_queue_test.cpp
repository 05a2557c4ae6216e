// The way to a CUPS server: its address as the user writes it, the queue's state in the status
// line, and calls that end within their time limit, or at once when the job is stopped, whatever
// the server answers (nothing, or garbage).
#include "print/link/cups_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "print/link/queue_link.h"
#include "support/tcp_listener.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;

// Surrounding spaces are trimmed, the port defaults to 631, an IPv6 host goes in brackets, and a
// socket path keeps port 631 but is shown without it. An empty, zero, non-numeric or over-65535
// port is rejected, as are user@, an unclosed bracket and an inner space.
TEST(CupsServerAddress, AsTheUserWritesIt) {
  struct Case {
    const char* text;
    const char* host;  // nullptr: not a server
    int port;
    const char* shown;
  };
  const Case cases[] = {
      {"printhost", "printhost", 631, "printhost:631"},
      {" 10.0.0.7:8631 ", "10.0.0.7", 8631, "10.0.0.7:8631"},
      {"[::1]:631", "::1", 631, "[::1]:631"},
      {"/run/cups/cups.sock", "/run/cups/cups.sock", 631, "/run/cups/cups.sock"},
      {"", nullptr, 0, nullptr},
      {"host:", nullptr, 0, nullptr},
      {"host:0", nullptr, 0, nullptr},
      {"host:70000", nullptr, 0, nullptr},
      {"host:6a", nullptr, 0, nullptr},
      {"user@host", nullptr, 0, nullptr},
      {"[::1", nullptr, 0, nullptr},
      {"a b", nullptr, 0, nullptr},
  };
  for (const Case& c : cases) {
    const auto s = ParseCupsServer(c.text);
    if (c.host == nullptr) {
      EXPECT_FALSE(s) << c.text;
      continue;
    }
    ASSERT_TRUE(s) << c.text;
    EXPECT_EQ(s->host, c.host);
    EXPECT_EQ(s->port, c.port);
    EXPECT_EQ(CupsServerText(*s), c.shown);
    // CupsServerOf gives the same display text as parsing does, for every text that parses.
    EXPECT_EQ(CupsServerText(CupsServerOf(c.text)), c.shown);
  }
}

TEST(CupsQueueState, AStoppedQueueSaysWhy) {
  QueueJobState s;
  s.state = QueueJobState::Pending;
  s.queueStopped = true;
  s.queueReason = "Paused";
  // A stopped queue and a queue that refuses jobs each add their own bracketed note, carrying
  // queueReason.
  EXPECT_EQ(QueueJobStatusLine("marker", 12, s), "CUPS 作业 marker-12：排队等待（队列已停止：Paused）");
  s.queueStopped = false;
  s.queueRejects = true;
  EXPECT_EQ(QueueJobStatusLine("marker", 12, s),
            "CUPS 作业 marker-12：排队等待（队列不接受作业：Paused）");
  // A completed job drops the note even though queueRejects is still set.
  s.state = QueueJobState::Completed;
  EXPECT_EQ(QueueJobStatusLine("marker", 12, s), "CUPS 作业 marker-12：打印完毕");
}

// Covers a server that sends nothing and one that sends header lines forever; neither ever reads
// the request, and each is tried with and without a stop. The limit is 1 s without a stop and 60 s
// with one. Ending within 30 s in a stopped case therefore shows that the stop ended the call, not
// the limit.
TEST(CupsCalls, EndInTimeOrWhenStoppedWhateverTheServerAnswers) {
  if (!HaveCups()) GTEST_SKIP() << "built without libcups";
  auto manner = [](const std::string& answer, bool forever) {
    testing::ServerManner m;
    m.answer = answer;
    m.answerForever = forever;
    m.neverRead = true;
    return m;
  };
  struct Case {
    const char* name;
    testing::ServerManner manner;
    bool stop;  // the job is stopped while the call waits
    CupsFailure::Kind kind;
  };
  std::string headers = "X-Filler: ";
  headers.append(1000, 'x');
  headers += "\r\n";
  const Case cases[] = {
      {"says nothing", manner("", false), false, CupsFailure::Kind::NoAnswer},
      {"says nothing, stopped", manner("", false), true, CupsFailure::Kind::NoAnswer},
      {"endless header lines", manner(headers, true), false, CupsFailure::Kind::NoAnswer},
      {"endless header lines, stopped", manner(headers, true), true, CupsFailure::Kind::NoAnswer},
  };
  for (const Case& c : cases) {
    testing::ServerManner m = c.manner;
    // An HTTP status line goes in front of the filler, so the client receives a plausible start
    // and then header lines that never end.
    if (!m.answer.empty()) m.answer = "HTTP/1.1 200 OK\r\n" + m.answer;
    testing::TcpListener server(m);
    // The client calls the lambda to learn of a stop, and any nonzero count means stopped; the
    // helper thread sets it after 300 ms.
    std::atomic<int> stops{0};
    // A stop comes long before the limit would.
    CupsClient client(CupsServer{"127.0.0.1", server.Port()}, c.stop ? 60s : 1s,
                      [&stops] { return stops.load(); });
    std::thread stopper;
    if (c.stop) {
      stopper = std::thread([&stops] {
        std::this_thread::sleep_for(300ms);
        stops = 1;
      });
    }
    CupsFailure why;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.BeginJob("marker", "job", why)) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << c.name;
    // Joined before the loop moves on, because destroying a joinable std::thread terminates the
    // program and the thread refers to stops.
    if (stopper.joinable()) stopper.join();
    EXPECT_EQ(why.kind, c.kind) << c.name << ": " << why.reason;
    // Confirms that the call really reached the listener and did not fail before connecting.
    EXPECT_TRUE(server.Connected()) << c.name;
  }

  // Nobody there.
  CupsClient nobody(CupsServer{"127.0.0.1", testing::UnusedTcpPort()}, 5s, [] { return 0; });
  CupsFailure why;
  EXPECT_FALSE(nobody.BeginJob("marker", "job", why));
  EXPECT_EQ(why.kind, CupsFailure::Kind::Unreachable);
  // The headline shows the display text it is given, not the client's actual port.
  EXPECT_EQ(QueueFailureHeadline(why, "marker", "127.0.0.1:9"), "连不上 CUPS 服务器 127.0.0.1:9");
  // The kind is set directly to test the NoQueue headline without a server.
  why.kind = CupsFailure::Kind::NoQueue;
  EXPECT_EQ(QueueFailureHeadline(why, "marker", "127.0.0.1:9"),
            "没有队列 marker（CUPS 服务器 127.0.0.1:9）");
}

}  // namespace
}  // namespace kelvora
