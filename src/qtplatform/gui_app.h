// A QGuiApplication for headless use (fonts, images), created on first need.
#pragma once

#include <string>

namespace kelvora {

// Creates the application object on the offscreen platform unless one exists already; it lives
// until the process ends. Without XDG_RUNTIME_DIR, Qt is given a private folder of its own
// (PrivateRuntimeDir), taken away again when the process ends.
void EnsureGuiApplication();

// A new folder only this user may enter (mode 0700), under a name nobody can guess beforehand,
// in $TMPDIR (an absolute path) or else /tmp; "" when none can be made.
std::string PrivateRuntimeDir();

}  // namespace kelvora
