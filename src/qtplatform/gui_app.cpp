#include "qtplatform/gui_app.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string>

namespace kelvora {

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (getenv("XDG_RUNTIME_DIR") == nullptr) {
    // Qt warns on every start without one; a private folder of our own keeps it quiet.
    const std::string dir = "/tmp/kelvora-runtime-" + std::to_string(getuid());
    mkdir(dir.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
  }
  static int argc = 1;
  static char name[] = "kelvora";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down during static destruction is not safe.
  new QGuiApplication(argc, argv);
}

}  // namespace kelvora
