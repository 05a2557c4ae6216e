// The program as a user starts it: a pipe closed under it (standard error read by a program that
// has quit, a print server gone) is an error to handle, never the end of the window.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/process.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

// A field of the process's status in /proc ("SigIgn", "State"), as written there.
std::string StatusField(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(name + ":", 0) == 0) return line.substr(name.size() + 1);
  }
  return {};
}

// The signals the process ignores (SigIgn, a hexadecimal mask).
unsigned long long IgnoredSignals(pid_t pid) {
  const std::string mask = StatusField(pid, "SigIgn");
  return mask.empty() ? 0 : std::stoull(mask, nullptr, 16);
}

TEST(Program, TheWindowIgnoresSigpipe) {
  testing::TempDir dir;
  testing::Process window(KELVORA_APP_PATH, {KELVORA_APP_PATH, "/Embedding"},
                          {"QT_QPA_PLATFORM=offscreen", "KELVORA_PROFILE=" + dir.File("k.ini"),
                           "XDG_RUNTIME_DIR=" + dir.Path()});
  ASSERT_TRUE(window.Started());
  const unsigned long long pipe = 1ull << (SIGPIPE - 1);
  // The child starts with SIGPIPE at its default; the program ignores it first thing.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((IgnoredSignals(window.Pid()) & pipe) == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_NE(IgnoredSignals(window.Pid()) & pipe, 0u);
  window.Signal(SIGPIPE);  // as a write to a closed pipe raises it
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Still running, not a process that ended and waits to be reaped.
  EXPECT_EQ(StatusField(window.Pid(), "State").find('Z'), std::string::npos)
      << "the window ended on SIGPIPE";
  window.Signal(SIGTERM);
  window.Wait();
}

}  // namespace
}  // namespace kelvora
