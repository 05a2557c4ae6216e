// Placing the characters of a page's rows by direction and row count. The same code draws the
// preview in screen pixels and the printed label in dots; the frame round the text is in
// label_frame.h.
#pragma once

#include <string>
#include <vector>

#include "document/page_attributes.h"
#include "document/print_settings.h"
#include "platform/draw_surface.h"

namespace kelvora {

// Positions along and across the strip are held within ±LAYOUT_FAR: far beyond any surface,
// and far from overflow whatever sizes and lengths a file holds.
inline constexpr int LAYOUT_FAR = 1 << 28;

// The quantities of a placement, in the surface's units.
struct PlacementMetrics {
  int w1 = 0;   // advance of a single-byte character
  int w2 = 0;   // advance of a double-byte character
  int h = 0;    // character height
  int gap = 0;  // space between neighbouring characters
};

// A rectangle of the surface: left and top inclusive, right and bottom exclusive.
struct DrawnBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct TextPlacement {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int xEnd = 0;  // end of the drawing along the strip
  int ext = 0;   // extent of the drawing across the strip
  // What the text covers: every character's cell and glyph. The box above when nothing is drawn.
  DrawnBox covered;
};

// Start position along the strip of a centred page (may be negative; the caller raises it to 0).
int CentredStartOffset(int lenPx, const PlacementMetrics& m, TextDirection direction, int rows,
                       const std::string& row1, const std::string& row2, PrintMode printMode);

// The cells of each row's characters, in the order of the row (whichever way they stand).
struct RowCells {
  std::vector<DrawnBox> row1;
  std::vector<DrawnBox> row2;
};

// Draws the rows with the page font already selected into `surface`. Each glyph is centred in its
// cell along the strip and across it (a glyph lower than the cell sits in its middle). With
// `cells`, where each character stands.
TextPlacement PlaceLabelText(DrawSurface& surface, const std::string& row1, const std::string& row2,
                             int rows, TextDirection direction, const PlacementMetrics& m, int matH,
                             int x0, PrintMode printMode, RowCells* cells = nullptr);

}  // namespace kelvora
