// The frame round a label's text: square, round-ended, pointed at both ends, or at one. Drawn
// by the preview in screen pixels and by the printed label in dots, at the same size on the
// material.
#pragma once

#include <string>

#include "document/page_attributes.h"
#include "document/print_settings.h"
#include "layout/label_code_drawing.h"
#include "layout/label_drawing.h"
#include "platform/draw_surface.h"

namespace kelvora {

// How a frame keeps clear of its text, in the surface's units. These are lengths on the
// material: the values below are screen pixels, and ScaledFrameMetrics gives them on a surface
// of another resolution.
struct FrameMetrics {
  int top = 3;          // from the text's top to the frame's top line
  int bottom = 2;       // from the text's bottom to the bottom line
  int squareLeft = 5;   // a square end before the text
  int squareRight = 4;  // a square end after the text
  int side = 2;         // the straight lines of a round or pointed end beyond the text
  int reach = 8;        // how far a round or pointed end reaches beyond them at most
  int after = 1;        // blank after the frame where an automatic page ends
};

// The frame metrics on a surface of `unitsPerPixel` units per screen pixel (300 / dpi for the
// printer): each length scaled and truncated, at least one unit.
FrameMetrics ScaledFrameMetrics(float unitsPerPixel);

// The part of the surface a frame stays in, all edges inclusive: the rows that are printed or
// shown and the page's length.
struct FrameBounds {
  int left = -LAYOUT_FAR;
  int top = -LAYOUT_FAR;
  int right = LAYOUT_FAR;
  int bottom = LAYOUT_FAR;
};

// Where a frame's outline lies, edges inclusive; right < left for no frame.
struct FrameBox {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  bool Empty() const { return right < left; }
};

// The outline of frame kind 1..5 round the text box x1, y1 (inclusive) to x2, y2 (exclusive):
// its lines clear the text by the metrics; a round or pointed end lies wholly beyond the text,
// reaching as far out as half the frame's height, at most `reach` and at most to the bounds.
FrameBox LabelFrameBox(FrameShape frame, int x1, int y1, int x2, int y2, const FrameMetrics& fm,
                       const FrameBounds& bounds);

// Draws that outline; any other kind draws nothing.
FrameBox DrawLabelFrame(DrawSurface& surface, FrameShape frame, int x1, int y1, int x2, int y2,
                        const FrameMetrics& fm, const FrameBounds& bounds);

// The start of an automatic page's text (and code): room for the frame's left end, so that the
// frame begins at 0 (the text is measured, not drawn). 0 without a frame.
int FrameLeadIn(DrawSurface& surface, const std::string& row1, const std::string& row2, int rows,
                TextDirection direction, const PlacementMetrics& m, int matH, PrintMode printMode,
                FrameShape frame, const FrameMetrics& fm, const FrameBounds& bounds,
                const CodeOnSurface& code = CodeOnSurface{});

// Where an automatic page ends (exclusive): one unit after its text, or the frame's blank
// after the frame.
int AutomaticEnd(const TextPlacement& p, const FrameBox& frame, const FrameMetrics& fm);

}  // namespace kelvora
