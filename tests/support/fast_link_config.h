// A printer link to a test device with every pause made short.
#pragma once

#include <chrono>
#include <string>

#include "print/link/printer_link.h"

namespace kelvora::testing {

inline LinkConfig FastLinkConfig(const std::string& device, bool textMode = false) {
  using namespace std::chrono_literals;
  LinkConfig c;
  c.devicePath = device;
  c.sleepTime = 1;
  c.textMode = textMode;
  c.timings.openSettle = 0ms;
  // A printer that takes nothing for this long is stalled: long enough for a loaded machine.
  c.timings.stopGrace = 1000ms;
  c.timings.stopTimeout = 2000ms;
  c.timings.textModePause = 1ms;
  c.timings.pacing = WritePacing{1ms, 20ms};
  return c;
}

}  // namespace kelvora::testing
