// Insert page, delete all or selected pages, move a page up or down.
#include "document/history_step.h"
#include "document/label_document.h"
#include "document/out_of_memory.h"
#include "platform/messages.h"

namespace kelvora {

void LabelDocument::OnInsertPage() {
  CloseEditor();
  RunOrWarnOutOfMemory(prompt_, [&] {
    HistoryStep step(*this, HistoryStepKind::InsertPage);
    // The new page takes the format of the first selected page, else of the last page.
    PageRecord page{std::string(), PageFormat()};
    int at = 0;
    const int s = pages_.FirstSelected();
    if (s >= 0) {
      at = s + 1;
      page.format = pages_.Record(s).format;
    } else if (!pages_.Empty()) {
      at = pages_.Count();
      page.format = pages_.Record(at - 1).format;
    }
    pages_.InsertRecords(at, {std::move(page)}, false);
    if (s >= 0) {
      pages_.Renumber(at + 1);
      pages_.SetState(s, false, false);
    }
    pages_.SetState(at, true, true);
    pages_.EnsureVisible(at);
    modified_ = true;
    if (pages_.Count() == 1) pages_.Repaint();
  });
}

void LabelDocument::OnDeleteAllPages() {
  if (!OnUpdateDeleteAllPages()) return;
  if (prompt_.AskYesNo(Text(Msg::AskDeleteAll)) != MsgAnswer::Yes) return;
  CloseEditor();
  HistoryStep step(*this, HistoryStepKind::DeleteAll);
  pages_.Clear();
  pages_.Repaint();
  modified_ = true;
}

void LabelDocument::OnDeleteSelectedPages() {
  if (!OnUpdateDeleteSelectedPages()) return;
  CloseEditor(false);
  if (prompt_.AskYesNo(Text(Msg::AskDeleteSelected)) != MsgAnswer::Yes) return;
  if (pages_.SelectedCount() == 0) return;  // the editor's commit may have changed the list
  HistoryStep step(*this, HistoryStepKind::DeletePages);

  // Deleting the first selected page over and over: the first deletion happens at the first
  // selected position, the last at the last selected position less the pages removed before it.
  int first = pages_.FirstSelected();
  int last = first;
  for (int i = first; i >= 0; i = pages_.NextSelected(i)) last = i;
  const int removed = pages_.DeleteSelected();
  last -= removed - 1;

  if (last < pages_.Count()) pages_.SetState(last, true, pages_.IsFocused(last));
  pages_.Renumber(first);
  pages_.Repaint();
  modified_ = true;
}

bool LabelDocument::OnUpdateMovePageUp() const {
  return pages_.SelectedCount() == 1 && pages_.FirstSelected() > 0;
}

bool LabelDocument::OnUpdateMovePageDown() const {
  return pages_.SelectedCount() == 1 && pages_.FirstSelected() < pages_.Count() - 1;
}

void LabelDocument::OnMovePageUp() {
  if (!OnUpdateMovePageUp()) return;
  const int i = pages_.FirstSelected();
  MovePage(i, i - 1);
}

void LabelDocument::OnMovePageDown() {
  if (!OnUpdateMovePageDown()) return;
  const int i = pages_.FirstSelected();
  MovePage(i, i + 1);
}

void LabelDocument::MovePage(int i, int j) {
  // The copies are made before anything changes: without memory for them nothing does.
  RunOrWarnOutOfMemory(prompt_, [&] {
    PageRecord pj = pages_.Record(i);  // as it was before the editor closes
    CloseEditor(false);
    HistoryStep step(*this, j < i ? HistoryStepKind::MoveUp : HistoryStepKind::MoveDown);
    // Columns 1..8 change places; each page keeps its number, which is its position.
    PageRecord pi = pages_.Record(j);
    pages_.SetRecord(i, std::move(pi));
    pages_.SetRecord(j, std::move(pj));
    pages_.SetState(i, false, false);
    pages_.SetState(j, true, true);
    pages_.EnsureVisible(j);
    modified_ = true;
  });
}

int LabelDocument::OnAppendPage() {
  const int last = pages_.Count() - 1;
  if (last < 0 || pages_.FirstSelected() != last) return -1;
  int added = -1;
  RunOrWarnOutOfMemory(prompt_, [&] {
    HistoryStep step(*this, HistoryStepKind::AppendPage);
    // The new page takes the format of the last page and an empty content.
    PageRecord page{std::string(), pages_.Record(last).format};
    pages_.InsertRecords(last + 1, {std::move(page)}, false);
    pages_.SetState(last, false, false);
    pages_.SetState(last + 1, true, true);
    pages_.EnsureVisible(last + 1);
    modified_ = true;
    added = last + 1;
  });
  return added;
}

}  // namespace kelvora
