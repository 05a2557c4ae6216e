// What happens after an in-place edit changed a cell: the page is checked, and the edit is kept,
// cut to size (content) or undone (a format column).
#pragma once

#include <string>

#include "document/label_document.h"
#include "layout/char_metrics.h"

namespace kelvora {

inline constexpr char MSG_CONTENT_CUT[] = "页面数据长度超过打印机限定长度，丢掉多出部分！";

struct CellChangeOutcome {
  bool fits = true;
  bool beep = false;          // a refusal while the sound flag is on
  std::string message;        // shown with a warning icon; empty for none
  bool writeBack = false;     // write `text` into the cell
  std::string text;
  bool markModified = false;
  bool refreshPreview = false;  // ShowPageInPreview(0, 0)
};

// Decides; changes nothing. `oldText` is the cell before the edit, `newText` the text the list has
// already written into the page.
CellChangeOutcome DecidePageCellChange(const LabelDocument& doc, CharMetricsSource& metrics,
                                       int row, int column, const std::string& oldText,
                                       const std::string& newText);

// Carries the outcome out on the document: beep, message, write back, modified flag, preview.
void ApplyPageCellChange(LabelDocument& doc, int row, int column, const CellChangeOutcome& o);

// Both, as the view runs them when the page list reports a changed cell. Returns 1.
int OnPageCellChanged(LabelDocument& doc, CharMetricsSource& metrics, int row, int column,
                      const std::string& oldText, const std::string& newText);

}  // namespace kelvora
