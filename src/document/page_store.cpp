#include "document/page_store.h"

#include <algorithm>

namespace kelvora {

const std::string& PageStore::GetText(int row, int column) const {
  static const std::string empty;
  if (!Valid(row) || column < 0 || column >= PAGECOL_COUNT) return empty;
  return rows_[static_cast<size_t>(row)][column];
}

void PageStore::SetText(int row, int column, std::string text) {
  if (!Valid(row) || column < 0 || column >= PAGECOL_COUNT) return;
  rows_[static_cast<size_t>(row)][column] = std::move(text);
  Notify([&](PageStoreObserver& o) { o.PagesChanged(row, row); });
}

void PageStore::SetPage(int row, LabelPage page) {
  if (!Valid(row)) return;
  rows_[static_cast<size_t>(row)] = std::move(page);
  Notify([&](PageStoreObserver& o) { o.PagesChanged(row, row); });
}

void PageStore::InsertRow(int row, std::string numberText) {
  row = std::clamp(row, 0, Count());
  Notify([&](PageStoreObserver& o) { o.PagesAboutToBeInserted(row, 1); });
  LabelPage p;
  p[PAGECOL_NUMBER] = std::move(numberText);
  rows_.insert(rows_.begin() + row, std::move(p));
  selected_.insert(selected_.begin() + row, 0);
  if (focusedRow_ >= row) ++focusedRow_;
  Notify([&](PageStoreObserver& o) { o.PagesInserted(row, 1); });
}

void PageStore::InsertPages(int row, std::vector<LabelPage> pages, bool selected) {
  if (pages.empty()) return;
  row = std::clamp(row, 0, Count());
  const int n = static_cast<int>(pages.size());
  Notify([&](PageStoreObserver& o) { o.PagesAboutToBeInserted(row, n); });
  if (rows_.empty()) {
    rows_ = std::move(pages);  // the common case of opening a file: no copy at all
  } else {
    rows_.insert(rows_.begin() + row, std::make_move_iterator(pages.begin()),
                 std::make_move_iterator(pages.end()));
  }
  selected_.insert(selected_.begin() + row, static_cast<size_t>(n), selected ? 1 : 0);
  if (selected) selectedCount_ += n;
  if (focusedRow_ >= row) focusedRow_ += n;
  Notify([&](PageStoreObserver& o) { o.PagesInserted(row, n); });
}

void PageStore::DeleteRow(int row) {
  if (!Valid(row)) return;
  Notify([&](PageStoreObserver& o) { o.PagesAboutToBeRemoved(row, 1); });
  if (selected_[static_cast<size_t>(row)]) --selectedCount_;
  rows_.erase(rows_.begin() + row);
  selected_.erase(selected_.begin() + row);
  if (focusedRow_ == row) {
    focusedRow_ = -1;
  } else if (focusedRow_ > row) {
    --focusedRow_;
  }
  Notify([&](PageStoreObserver& o) { o.PagesRemoved(row, 1); });
}

int PageStore::DeleteSelected() {
  const int removed = selectedCount_;
  // Back to front, one notification per run of adjacent selected rows.
  int i = Count() - 1;
  while (i >= 0 && selectedCount_ > 0) {
    if (!selected_[static_cast<size_t>(i)]) {
      --i;
      continue;
    }
    int last = i;
    while (i >= 0 && selected_[static_cast<size_t>(i)]) --i;
    const int first = i + 1;
    const int n = last - first + 1;
    Notify([&](PageStoreObserver& o) { o.PagesAboutToBeRemoved(first, n); });
    rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
    selected_.erase(selected_.begin() + first, selected_.begin() + last + 1);
    selectedCount_ -= n;
    if (focusedRow_ >= first && focusedRow_ <= last) {
      focusedRow_ = -1;
    } else if (focusedRow_ > last) {
      focusedRow_ -= n;
    }
    Notify([&](PageStoreObserver& o) { o.PagesRemoved(first, n); });
  }
  return removed;
}

void PageStore::Clear() {
  Notify([](PageStoreObserver& o) { o.StoreAboutToBeCleared(); });
  rows_.clear();
  rows_.shrink_to_fit();
  selected_.clear();
  selected_.shrink_to_fit();
  selectedCount_ = 0;
  focusedRow_ = -1;
  columnsSetUp_ = false;
  Notify([](PageStoreObserver& o) { o.StoreCleared(); });
}

void PageStore::SetUpColumns() {
  if (columnsSetUp_) return;
  columnsSetUp_ = true;
  Notify([](PageStoreObserver& o) { o.ColumnsSetUp(); });
}

int PageStore::FirstSelected() const { return NextSelected(-1); }

int PageStore::NextSelected(int after) const {
  if (selectedCount_ == 0) return -1;
  for (int i = std::max(after + 1, 0); i < Count(); ++i) {
    if (selected_[static_cast<size_t>(i)]) return i;
  }
  return -1;
}

bool PageStore::IsSelected(int row) const {
  return Valid(row) && selected_[static_cast<size_t>(row)] != 0;
}

bool PageStore::IsFocused(int row) const {
  return Valid(row) && row == focusedRow_;
}

void PageStore::SetState(int row, bool selected, bool focused) {
  if (!Valid(row)) return;
  char& sel = selected_[static_cast<size_t>(row)];
  const bool wasFocused = focusedRow_ == row;
  if ((sel != 0) == selected && wasFocused == focused) return;
  const int lostFocus = focused && !wasFocused ? focusedRow_ : -1;
  selectedCount_ += (selected ? 1 : 0) - (sel != 0 ? 1 : 0);
  sel = selected ? 1 : 0;
  if (focused) {
    focusedRow_ = row;
  } else if (wasFocused) {
    focusedRow_ = -1;
  }
  // Observers hear of both rows once the focus has moved: none sees a moment without it.
  if (lostFocus >= 0) Notify([&](PageStoreObserver& o) { o.PageStateChanged(lostFocus); });
  Notify([&](PageStoreObserver& o) { o.PageStateChanged(row); });
}

void PageStore::ClearSelection() {
  for (int i = 0; i < Count(); ++i) {
    if (selected_[static_cast<size_t>(i)] || i == focusedRow_) {
      SetState(i, false, false);
    }
  }
}

void PageStore::Renumber(int from) {
  from = std::max(from, 0);
  if (from >= Count()) return;
  for (int i = from; i < Count(); ++i) {
    rows_[static_cast<size_t>(i)][PAGECOL_NUMBER] = PageNumberText(i);
  }
  Notify([&](PageStoreObserver& o) { o.PagesChanged(from, Count() - 1); });
}

void PageStore::EnsureVisible(int row) {
  if (!Valid(row)) return;
  Notify([&](PageStoreObserver& o) { o.EnsureVisible(row); });
}

void PageStore::Repaint() {
  Notify([](PageStoreObserver& o) { o.Repaint(); });
}

void PageStore::AddObserver(PageStoreObserver* o) {
  if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) {
    observers_.push_back(o);
  }
}

void PageStore::RemoveObserver(PageStoreObserver* o) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

}  // namespace kelvora
