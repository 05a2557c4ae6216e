#include "ui/page_selection_model.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace kelvora {

PageSelectionModel::PageSelectionModel(QAbstractItemModel* model, PageStore& store, QObject* parent)
    : QItemSelectionModel(model, parent), store_(store) {}

void PageSelectionModel::select(const QItemSelection& selection, SelectionFlags command) {
  // Qt's own rules say what the gesture selects; the store takes the outcome. Only the rows the
  // gesture names can have changed, and those of the gesture before when this one replaces it
  // (Current), or all rows when it clears the rest: their flags are read off Qt's selection in
  // one pass and handed to the store in one go.
  QItemSelectionModel::select(selection, command);
  int low = INT_MAX, high = -1;
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid()) continue;
    low = std::min(low, range.top());
    high = std::max(high, range.bottom());
  }
  const std::pair<int, int> gesture(low, high);
  if (command & Current) {
    low = std::min(low, lastGesture_.first);
    high = std::max(high, lastGesture_.second);
  }
  if (command & Clear) {
    low = 0;
    high = store_.Count() - 1;
  }
  lastGesture_ = gesture;
  low = std::max(low, 0);
  high = std::min(high, store_.Count() - 1);
  if (low > high) return;
  store_.SetSelectedFlags(low, ShownFlags(low, high));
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

std::vector<char> PageSelectionModel::ShownFlags(int first, int last) const {
  std::vector<char> shown(static_cast<size_t>(last - first + 1), 0);
  for (const QItemSelectionRange& range : selection()) {
    if (!range.isValid()) continue;
    for (int r = std::max(range.top(), first); r <= std::min(range.bottom(), last); ++r) {
      shown[static_cast<size_t>(r - first)] = 1;
    }
  }
  return shown;
}

void PageSelectionModel::ShowRows(int first, int last) {
  const int columns = model()->columnCount();
  if (columns == 0) return;
  first = std::max(first, 0);
  last = std::min(last, store_.Count() - 1);
  if (first > last) return;
  const std::vector<char> shown = ShownFlags(first, last);
  // Runs of rows whose flag differs from what is shown, each one range.
  QItemSelection on, off;
  int runStart = -1;
  bool runOn = false;
  auto range = [&](int from, int to) {
    return QItemSelectionRange(model()->index(from, 0), model()->index(to, columns - 1));
  };
  auto endRun = [&](int end) {
    if (runStart < 0) return;
    (runOn ? on : off).append(range(runStart, end));
    runStart = -1;
  };
  for (int r = first; r <= last; ++r) {
    const bool want = store_.IsSelected(r);
    if ((shown[static_cast<size_t>(r - first)] != 0) == want) {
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
  if (on.size() + off.size() <= 4) {
    if (!on.isEmpty()) QItemSelectionModel::select(on, Select);
    if (!off.isEmpty()) QItemSelectionModel::select(off, Deselect);
    return;
  }
  // Many runs: Qt compares a changed selection with the old one range by range (the square of
  // their number), but not one that was empty. So the selection is cleared and set anew, all of
  // the store's selected runs in one call.
  QItemSelection all;
  for (int r = store_.FirstSelected(); r >= 0;) {
    int end = r;
    while (end + 1 < store_.Count() && store_.IsSelected(end + 1)) ++end;
    all.append(range(r, end));
    r = store_.NextSelected(end);
  }
  QItemSelectionModel::select(QItemSelection(), Clear);
  if (!all.isEmpty()) QItemSelectionModel::select(all, Select);
}

}  // namespace kelvora
