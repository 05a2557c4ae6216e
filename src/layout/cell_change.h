// An in-place edit of one cell: the page is checked with the new text before anything is written,
// and the text is taken, cut to what fits (the content) or refused (a format column).
#pragma once

#include <string>

#include "document/label_document.h"
#include "layout/char_metrics.h"

namespace kelvora {

// What the user must be told after an edit.
struct CellEditResult {
  bool changed = false;  // the cell holds another text now; the document is marked modified
  bool beep = false;     // a refusal while the sound flag is on
  std::string message;   // a warning to show; empty for none
};

// Writes `text` (GBK) into the cell when the page fits with it. Content that does not fit is cut
// to what does; a format value under which the page would not fit is refused and the cell keeps
// its text, and so is content whose code cannot stand on the page (the message names the page
// and the reason). The text the cell already holds changes nothing and is not checked.
CellEditResult EditPageCell(LabelDocument& doc, CharMetricsSource& metrics, int row, int column,
                            std::string text);

}  // namespace kelvora
