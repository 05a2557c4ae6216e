// Page fonts as QFonts: face substitution (so that "Arial" and "Impact" resolve to real sans
// faces, never to a symbol font) and measuring through QFontMetrics.
#pragma once

#include <QFont>

#include "platform/font_metrics.h"

namespace kelvora {

// Registers the substitutions once per process; safe to call again.
void InstallFontSubstitutions();

// The QFont a logical font describes: pixel size = character height, no anti-aliasing so that
// screen and 1-bit printing agree pixel for pixel.
QFont MakeQFont(const FontRequest& request);

class QtFontMetrics : public FontMetrics {
 public:
  QtFontMetrics();
  TextExtent Measure(const FontRequest& font, std::string_view gbk) override;
};

}  // namespace kelvora
