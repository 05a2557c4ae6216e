#include "ui/page_selection_model.h"

namespace kelvora {

PageSelectionModel::PageSelectionModel(QAbstractItemModel* model, PageStore& store, QObject* parent)
    : QItemSelectionModel(model, parent), store_(store) {}

void PageSelectionModel::TakeRow(int row) {
  const bool selected = isRowSelected(row);
  if (selected != store_.IsSelected(row)) store_.SetState(row, selected, store_.IsFocused(row));
}

void PageSelectionModel::select(const QItemSelection& selection, SelectionFlags command) {
  // Qt's own rules say what the gesture selects; the store takes the outcome. Only rows named in
  // the gesture, and rows the store has selected, can have changed.
  QItemSelectionModel::select(selection, command);
  for (const QItemSelectionRange& range : selection) {
    for (int r = range.top(); r <= range.bottom(); ++r) TakeRow(r);
  }
  for (int r = store_.FirstSelected(); r >= 0; r = store_.NextSelected(r)) TakeRow(r);
}

void PageSelectionModel::setCurrentIndex(const QModelIndex& index, SelectionFlags command) {
  QItemSelectionModel::setCurrentIndex(index, command);
  if (index.isValid()) {
    store_.SetState(index.row(), store_.IsSelected(index.row()), true);
  } else if (const int f = store_.FocusedRow(); f >= 0) {
    store_.SetState(f, store_.IsSelected(f), false);
  }
}

void PageSelectionModel::clearCurrentIndex() { setCurrentIndex(QModelIndex(), NoUpdate); }

void PageSelectionModel::ShowRows(int first, int last) {
  const int columns = model()->columnCount();
  if (columns == 0) return;
  last = std::min(last, store_.Count() - 1);
  // Runs of rows whose flag differs from what is shown, each one range.
  QItemSelection on, off;
  int runStart = -1;
  bool runOn = false;
  auto endRun = [&](int end) {
    if (runStart < 0) return;
    (runOn ? on : off)
        .append(QItemSelectionRange(model()->index(runStart, 0), model()->index(end, columns - 1)));
    runStart = -1;
  };
  for (int r = std::max(first, 0); r <= last; ++r) {
    const bool want = store_.IsSelected(r);
    if (isRowSelected(r) == want) {
      endRun(r - 1);
      continue;
    }
    if (runStart >= 0 && runOn != want) endRun(r - 1);
    if (runStart < 0) {
      runStart = r;
      runOn = want;
    }
  }
  endRun(last);
  if (!on.isEmpty()) QItemSelectionModel::select(on, Select);
  if (!off.isEmpty()) QItemSelectionModel::select(off, Deselect);
}

}  // namespace kelvora
