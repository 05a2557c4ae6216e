// A code on the label beside the text: its modules drawn as whole dots, its place before or
// after the text along the tape, centred across the material, and the whole (text and code)
// that the start offset, the frame and an automatic length go by.
#pragma once

#include <string>

#include "document/page_attributes.h"
#include "document/print_settings.h"
#include "layout/label_code.h"
#include "layout/label_drawing.h"
#include "platform/draw_surface.h"

namespace kelvora {

// A code on a surface of `along` × `across` units per printer dot (1 × 1 in the print canvas,
// where a module is exactly N × N units; dpi / 300 on the screen). No code: nothing.
struct CodeOnSurface {
  const LabelCode* code = nullptr;
  double along = 1;
  double across = 1;

  // The code's box in units, quiet zones included.
  int Width() const;
  int Height() const;
};

// Draws the code's dark modules with its top-left corner (quiet zone included) at (left, top).
// Each module covers the units from its own dot edges to the next, so that neighbours neither
// overlap nor leave gaps.
void DrawLabelCode(DrawSurface& surface, const CodeOnSurface& code, int left, int top);

// PlaceLabelText with the code: the code before the text (from x0, the text after it) or after
// it (where the text ends), centred across the material (from 0 when it is higher). The
// placement is that of the whole: its box, end and extent cover text and code; `codeBox`, when
// given, receives the code's; `cells`, when given, where each character stands. Without a code it
// is PlaceLabelText's, unchanged.
TextPlacement PlaceLabelContent(DrawSurface& surface, const std::string& row1,
                                const std::string& row2, int rows, TextDirection direction,
                                const PlacementMetrics& m, int matH, int x0, PrintMode printMode,
                                const CodeOnSurface& code, DrawnBox* codeBox = nullptr,
                                RowCells* cells = nullptr);

// CentredStartOffset of the whole: the text and the code centred together on a page `lenPx`
// long.
int CentredStartWithCode(int lenPx, const PlacementMetrics& m, TextDirection direction, int rows,
                         const std::string& row1, const std::string& row2, PrintMode printMode,
                         const CodeOnSurface& code);

}  // namespace kelvora
