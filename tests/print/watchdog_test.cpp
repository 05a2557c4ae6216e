/*
 * Tests the link watchdog: how the seconds since data was handed over map to an icon, a status
 * text and an error-clearing flag, how a printer-port hint from the lp status bits is added to
 * that text, and how the completion text cycles through four marks.
 */
#include "print/link/watchdog.h"

#include <gtest/gtest.h>
#include <linux/lp.h>

#include "print/link/printer_port.h"

namespace kelvora {
namespace {

TEST(Watchdog, StateBySecondsSinceHandOver) {
  struct Case {
    int64_t seconds;
    LinkIcon icon;
    const char* status;
    bool clear;
  };
  // The boundaries: 0 to 3 seconds are idle, 4 to 6 are busy with a trailing "...", and 7 and more
  // are an error. Error state is cleared from 4 seconds on.
  const Case cases[] = {
      {0, LinkIcon::Idle, "数据传输进行中", false},
      {3, LinkIcon::Idle, "数据传输进行中", false},
      {4, LinkIcon::Busy, "数据传输进行中...", true},
      {5, LinkIcon::Busy, "数据传输进行中...", true},
      {6, LinkIcon::Busy, "数据传输进行中...", true},
      {7, LinkIcon::Error, "打印异常,请查看连接是否正常!", true},
      {600, LinkIcon::Error, "打印异常,请查看连接是否正常!", true},
  };
  for (const Case& c : cases) {
    WatchdogState s = WatchdogFor(c.seconds);
    EXPECT_EQ(s.icon, c.icon) << c.seconds;
    EXPECT_STREQ(s.status, c.status) << c.seconds;
    EXPECT_EQ(s.clearErrorState, c.clear) << c.seconds;
  }
}

TEST(Watchdog, HintBesideTheStatus) {
  EXPECT_EQ(WatchdogStatusText(WatchdogFor(7), PortHint::PaperOut),
            "打印异常,请查看连接是否正常! (打印机缺纸)");
  EXPECT_EQ(WatchdogStatusText(WatchdogFor(5), PortHint::OffLine),
            "数据传输进行中... (打印机脱机)");
  EXPECT_EQ(WatchdogStatusText(WatchdogFor(5), PortHint::None), "数据传输进行中...");

  // Status bytes of the printer: paper out beats off-line; selected and no paper fault is fine.
  EXPECT_EQ(PortHintFromStatus(LP_PSELECD | LP_PERRORP), PortHint::None);
  // Paper out wins over every other bit, with or without selected. The error bit without selected
  // and without paper out means off-line.
  EXPECT_EQ(PortHintFromStatus(LP_POUTPA | LP_PSELECD), PortHint::PaperOut);
  EXPECT_EQ(PortHintFromStatus(LP_POUTPA), PortHint::PaperOut);
  EXPECT_EQ(PortHintFromStatus(LP_PERRORP), PortHint::OffLine);
}

TEST(Watchdog, CompletionMarksTurn) {
  // The turn picks the mark after the text: 0 is a backslash, then |, / and -.
  EXPECT_EQ(CompletionText(0), "本页数据传输完毕\\");
  EXPECT_EQ(CompletionText(1), "本页数据传输完毕|");
  EXPECT_EQ(CompletionText(2), "本页数据传输完毕/");
  EXPECT_EQ(CompletionText(3), "本页数据传输完毕-");
  // The process-wide counter goes round, wherever it stands now.
  int first = NextCompletionTurn();
  // The turn counter is shared by the whole process and may have moved before this test, so each
  // value is checked relative to the first one, modulo 4.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(NextCompletionTurn(), (first + i) % 4);
}

}  // namespace
}  // namespace kelvora
