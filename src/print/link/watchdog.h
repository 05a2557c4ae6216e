// What the progress dialog shows about the link: the watchdog's reading of a buffer under way,
// the printer's own hint about a stall, and the turning mark of each finished buffer.
#pragma once

#include <cstdint>
#include <string>

namespace kelvora {

// The three icons at one place of the progress dialog; exactly one is visible.
enum class LinkIcon { Idle, Busy, Error };

struct WatchdogState {
  LinkIcon icon;
  const char* status;    // the status line
  bool clearErrorState;  // the port's error state is cleared (and its status read) at this tick
};

// The watchdog's reading `elapsedSeconds` after the current buffer was handed over:
// up to 3 s idle icon and "数据传输进行中", up to 6 s busy icon and "数据传输进行中...",
// beyond that the error icon and "打印异常,请查看连接是否正常!".
WatchdogState WatchdogFor(int64_t elapsedSeconds);

// Why a stalled printer does not take data, when its status lines say so. A hint only.
enum class PortHint { None, PaperOut, OffLine };

// "打印机缺纸", "打印机脱机", "" for None.
const char* PortHintText(PortHint hint);

// The status line with the hint beside it: "打印异常,请查看连接是否正常! (打印机缺纸)".
std::string WatchdogStatusText(const WatchdogState& state, PortHint hint);

// "本页数据传输完毕" followed by the mark of this turn: "\", "|", "/", "-", then again.
std::string CompletionText(int turn);
// The process-wide turn counter: 0, 1, 2, 3, 0, ... one step per finished buffer, across jobs.
int NextCompletionTurn();

}  // namespace kelvora
