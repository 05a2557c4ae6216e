#include "qtplatform/gui_app.h"

#include <unistd.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// The folder made for this process, taken away when the process ends.
std::string& MadeRuntimeDir() {
  static std::string made;
  return made;
}

void RemoveMadeRuntimeDir() {
  std::error_code ec;
  if (!MadeRuntimeDir().empty()) std::filesystem::remove_all(MadeRuntimeDir(), ec);
}

}  // namespace

std::string PrivateRuntimeDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // A fixed name in a shared folder could be made first by someone else, or be a link to
  // somewhere else: mkdtemp makes a new one of its own, 0700.
  std::string pattern = base + "/kelvora-runtime-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) return {};
  return name.data();
}

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (getenv("XDG_RUNTIME_DIR") == nullptr) {
    // Qt warns on every start without one; a private folder of our own keeps it quiet.
    const std::string dir = PrivateRuntimeDir();
    if (!dir.empty()) {
      MadeRuntimeDir() = dir;
      std::atexit(RemoveMadeRuntimeDir);
      setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
    }
  }
  static int argc = 1;
  static char name[] = "kelvora";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down during static destruction is not safe.
  new QGuiApplication(argc, argv);
}

}  // namespace kelvora
