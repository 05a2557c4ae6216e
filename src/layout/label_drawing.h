// Placing the characters of a page's rows by direction and row count, and drawing its frame.
// The same code draws the preview in screen pixels and the printed label in dots.
#pragma once

#include <string>

#include "platform/draw_surface.h"

namespace kelvora {

// The quantities of a placement, in the surface's units.
struct PlacementMetrics {
  int w1 = 0;    // advance of a single-byte character
  int w2 = 0;    // advance of a double-byte character
  int h = 0;     // character height
  int gap = 0;   // space between neighbouring characters
};

struct TextPlacement {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int xEnd = 0;  // end of the drawing along the strip
  int ext = 0;   // extent of the drawing across the strip
};

// Start position along the strip of a centred page (may be negative; the caller raises it to 0).
int CentredStartOffset(int lenPx, const PlacementMetrics& m, int direction, int rows,
                       const std::string& row1, const std::string& row2, int printMode);

// Draws the rows with the page font already selected into `surface`.
TextPlacement PlaceLabelText(DrawSurface& surface, const std::string& row1,
                             const std::string& row2, int rows, int direction,
                             const PlacementMetrics& m, int matH, int x0, int printMode);

// Draws frame kind 1..5 round the text box; any other kind draws nothing.
void DrawLabelFrame(DrawSurface& surface, int frame, int x1, int y1, int x2, int y2);

}  // namespace kelvora
