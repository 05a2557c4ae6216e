// The wait after each command: every notice that is there is handled before the pause, a wait
// never returns empty-handed on an old wake-up, and a printer that hand-shakes is not paused.
#include <gtest/gtest.h>

#include <thread>

#include "platform/messages.h"
#include "print/link/headless_link_host.h"
#include "print/stream/printer_commands.h"
#include "support/fast_link_config.h"
#include "support/pty_pair.h"
#include "support/scripted_prompt.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;

class RecordingHost : public HeadlessLinkHost {
 public:
  explicit RecordingHost(std::chrono::milliseconds period) : HeadlessLinkHost(period) {}
  void ShowLinkStatus(const std::string& text) override {
    HeadlessLinkHost::ShowLinkStatus(text);
    statuses.push_back(text);
  }
  std::vector<std::string> statuses;
};

TEST(LinkPace, PumpHandlesWhatIsThereAndThenWaitsForMore) {
  testing::ScriptedPrompt prompt;
  RecordingHost host(60000ms);
  PrinterLink link(LinkConfig{}, prompt, host);
  // Two notices waiting: one pump handles both (a buffer written is no page sent: no words).
  host.OnWriteProgress({false, 128});
  host.OnWriteProgress({true, 128});
  host.PumpOneEvent();
  ASSERT_EQ(host.statuses.size(), 1u);
  EXPECT_EQ(host.statuses[0], Text(Msg::StatusWriteStarted));
  EXPECT_FALSE(link.Busy());

  // Nothing waits now, though the wake-up counter was left raised: the pump waits for the next
  // notice instead of coming back empty-handed.
  std::thread writer([&host] {
    std::this_thread::sleep_for(50ms);
    host.OnWriteProgress({false, 128});
  });
  host.PumpOneEvent();
  writer.join();
  ASSERT_EQ(host.statuses.size(), 2u);
  EXPECT_EQ(host.statuses[1], Text(Msg::StatusWriteStarted));
}

TEST(LinkPace, HandshakeEndsTheWaitWithoutAPause) {
  testing::PtyPair pty;
  pty.StartReading();
  testing::ScriptedPrompt prompt;
  HeadlessLinkHost host(20ms);
  LinkConfig config = testing::FastLinkConfig(pty.SlavePath(), true);
  // A pause no job could sit out five times within the bound below.
  config.timings.textModePause = 2000ms;
  config.handshake = true;
  PrinterLink link(config, prompt, host);
  link.OpenPrinterPort();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) ASSERT_EQ(SendCommand(link, PageEndCommand()), Sent::Written);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);
  link.ClosePrinterPort();
  std::string expected;
  for (int i = 0; i < 5; ++i) expected += WireBytes(PageEndCommand());
  EXPECT_EQ(pty.WaitFor(expected.size(), 5s), expected);
}

}  // namespace
}  // namespace kelvora
