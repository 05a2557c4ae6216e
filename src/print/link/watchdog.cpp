/*
 * Maps how long a buffer has been under way to the dialog's icon and status, adds a stall hint in
 * parentheses, and builds the finished-buffer text with a mark turning through four characters.
 */
#include "print/link/watchdog.h"

#include <atomic>

#include "platform/messages.h"

namespace kelvora {

WatchdogState WatchdogFor(int64_t elapsedSeconds) {
  // Strict comparisons: 6 s still reads busy, and 7 s is the first error tick.
  if (elapsedSeconds > 6) return {LinkIcon::Error, Text(Msg::StatusStalled), true};
  if (elapsedSeconds > 3) return {LinkIcon::Busy, Text(Msg::StatusSendingLong), true};
  return {LinkIcon::Idle, Text(Msg::StatusSending), false};
}

const char* PortHintText(PortHint hint) {
  switch (hint) {
    case PortHint::PaperOut:
      return Text(Msg::HintPaperOut);
    case PortHint::OffLine:
      return Text(Msg::HintOffLine);
    case PortHint::None:
      break;
  }
  return "";
}

std::string WatchdogStatusText(const WatchdogState& state, PortHint hint) {
  std::string text = state.status;
  if (hint != PortHint::None) text += std::string(" (") + PortHintText(hint) + ")";
  return text;
}

std::string CompletionText(int turn) {
  static constexpr char kMarks[] = "\\|/-";
  // The double modulo keeps a negative turn in range: -1 gives index 3, '-'.
  return std::string(Text(Msg::StatusWriteDone)) + kMarks[((turn % 4) + 4) % 4];
}

int NextCompletionTurn() {
  // Unsigned, so wrapping past its maximum is defined.
  static std::atomic<unsigned> turn{0};
  return static_cast<int>(turn.fetch_add(1) % 4u);
}

}  // namespace kelvora
