#include "print/link/watchdog.h"

#include <atomic>

#include "print/link/link_messages.h"

namespace kelvora {

WatchdogState WatchdogFor(int64_t elapsedSeconds) {
  if (elapsedSeconds > 6) return {LinkIcon::Error, STATUS_STALLED, true};
  if (elapsedSeconds > 3) return {LinkIcon::Busy, STATUS_SENDING_LONG, true};
  return {LinkIcon::Idle, STATUS_SENDING, false};
}

const char* PortHintText(PortHint hint) {
  switch (hint) {
    case PortHint::PaperOut:
      return HINT_PAPER_OUT;
    case PortHint::OffLine:
      return HINT_OFF_LINE;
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
  return std::string(STATUS_WRITE_DONE) + kMarks[((turn % 4) + 4) % 4];
}

int NextCompletionTurn() {
  static std::atomic<unsigned> turn{0};
  return static_cast<int>(turn.fetch_add(1) % 4u);
}

}  // namespace kelvora
