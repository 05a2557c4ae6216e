#include "layout/cell_change.h"

#include "document/content_limit.h"
#include "document/history_step.h"
#include "layout/fit_check.h"
#include "layout/format_commands.h"
#include "platform/messages.h"

namespace kelvora {

CellEditResult EditPageCell(LabelDocument& doc, CharMetricsSource& metrics, int row, int column,
                            std::string text) {
  CellEditResult r;
  PageStore& pages = doc.Pages();
  if (row < 0 || row >= pages.Count() || column < 0 || column >= PAGE_COLUMN_COUNT) return r;
  const std::string old = pages.GetText(row, column);
  if (text == old) return r;

  // The page as it would be, so that an empty new content fits as an empty stored one does.
  LabelPage page = pages.Page(row);
  page[column] = text;
  std::string cut, codeRefusal;
  if (!CheckPageFits(page, column, text, doc.Settings().printMode, metrics, &cut, &codeRefusal)) {
    r.beep = doc.SoundOn();
    const std::string why = codeRefusal.empty()
                                ? std::string()
                                : Format(Msg::CodeRefusedOnPage, row + 1, codeRefusal.c_str());
    if (column != PageColumn::Content) {
      r.message = Text(Msg::FormatRefused);
      if (!why.empty()) r.message += "\n" + why;
      return r;
    }
    // A code that cannot stand on the page is not cut away behind the user's back: the edit is
    // refused, and the message says why.
    if (!why.empty()) {
      r.message = why;
      return r;
    }
    r.message = Text(Msg::ContentCut);
    text = std::move(cut);
  }
  // What fits can still be longer than the file holds (control bytes take no room).
  if (column == PageColumn::Content && CutContentToLimit(text)) {
    r.beep = doc.SoundOn();
    r.message = Text(Msg::ContentCut);
  }
  if (text == old) return r;
  // Shown by the caller once the editor has gone, as the other messages of an edit are.
  HistoryStep step(doc, EditStepKind(column), HistoryStep::Report::Quiet);
  pages.SetText(row, column, std::move(text));
  doc.SetModified(true);
  r.changed = true;
  if (step.End()) {
    if (!r.message.empty()) r.message += "\n";
    r.message += Text(Msg::HistoryDropped);
  }
  return r;
}

}  // namespace kelvora
