#include "layout/cell_change.h"

#include "layout/fit_check.h"
#include "layout/format_commands.h"

namespace kelvora {

CellChangeOutcome DecidePageCellChange(const LabelDocument& doc, CharMetricsSource& metrics,
                                       int row, int column, const std::string& oldText,
                                       const std::string& newText) {
  CellChangeOutcome o;
  const PageStore& pages = doc.Pages();
  if (row < 0 || row >= pages.Count()) return o;
  std::string cut = newText;
  o.fits =
      CheckPageFits(pages.View(row), column, newText, doc.Settings().m_nPrintMode, metrics, &cut);
  if (o.fits) {
    o.markModified = true;
    o.refreshPreview = true;
    return o;
  }
  o.beep = doc.SoundOn();
  o.writeBack = true;
  if (column == PAGECOL_CONTENT) {
    o.message = MSG_CONTENT_CUT;
    o.text = cut;
    o.markModified = o.refreshPreview = cut != oldText;
  } else {
    o.message = MSG_FORMAT_REFUSED;
    o.text = oldText;
  }
  return o;
}

void ApplyPageCellChange(LabelDocument& doc, int row, int column, const CellChangeOutcome& o) {
  if (o.beep) doc.Hooks().Beep(300, 200);
  if (!o.message.empty()) doc.GetPrompt().Warn(o.message);
  if (o.writeBack) doc.Pages().SetText(row, column, o.text);
  if (o.markModified) doc.SetModified(true);
  if (o.refreshPreview) doc.Hooks().ShowPageInPreview(0, 0);
}

int OnPageCellChanged(LabelDocument& doc, CharMetricsSource& metrics, int row, int column,
                      const std::string& oldText, const std::string& newText) {
  ApplyPageCellChange(doc, row, column,
                      DecidePageCellChange(doc, metrics, row, column, oldText, newText));
  return 1;
}

}  // namespace kelvora
