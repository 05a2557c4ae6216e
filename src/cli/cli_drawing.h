// What the commands that draw need from the program: screen fonts to measure and a PNG writer.
// kelvora-cli starts without the GUI libraries, and so without either: a command that would need
// them answers CLI_NEEDS_DRAWING having printed nothing, and the tool hands its command line to
// kelvora-cli-qt, the same commands linked with Qt (which fills this in).
#pragma once

#include <functional>
#include <string>

#include "platform/font_metrics.h"
#include "print/job/raster_dots.h"

namespace kelvora {

inline constexpr int CLI_NEEDS_DRAWING = -1;

struct CliDrawing {
  // The screen fonts, measured (the window's metrics); empty: none.
  std::function<FontMetrics*()> fonts;
  // Writes the dots as a PNG file; empty: none.
  std::function<bool(const RasterDots&, const std::string&)> savePng;
};

}  // namespace kelvora
