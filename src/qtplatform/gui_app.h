// A QGuiApplication for headless use (fonts, images), created on first need.
#pragma once

namespace kelvora {

// Creates the application object on the offscreen platform unless one exists already; it lives
// until the process ends.
void EnsureGuiApplication();

}  // namespace kelvora
