// The printer link's pace: the pause after each command in graphic mode, in milliseconds. Every
// source of a pace (the profile, the backend's device URI, the printer application's settings)
// holds it to this one range.
#pragma once

#include <algorithm>
#include <string>

namespace kelvora {

inline constexpr int SLEEP_TIME_MIN = 50;
inline constexpr int SLEEP_TIME_MAX = 300;
inline constexpr int SLEEP_TIME_DEFAULT = 200;

template <typename Number>
constexpr int ClampSleepTime(Number ms) {
  return static_cast<int>(std::clamp<Number>(ms, SLEEP_TIME_MIN, SLEEP_TIME_MAX));
}

// "50..300", for messages that name the range.
inline std::string PaceRangeText() {
  return std::to_string(SLEEP_TIME_MIN) + ".." + std::to_string(SLEEP_TIME_MAX);
}

}  // namespace kelvora
