/*
 * Keeps the pages as a vector of PageRecord alongside selection flags, a selected count and a
 * focused row, and tells registered observers before and after each change. A mutating method
 * first asks Record for a slot in the history's open record and moves the old value there before
 * changing the row, so the history holds the inverse of the change. With no step open, or when
 * recording fails, Record returns null and the change goes ahead unrecorded. The insert paths get
 * their memory before the first observer notification, and the remove paths rely on room made
 * beforehand, so observers never see a change left half-made.
 */
#include "document/page_store.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <new>

namespace kelvora {

// Gives make the open record and returns the slot it makes. It returns null when there is no
// history, when the history is not recording, or when making the slot runs out of memory; in that
// last case the history is told, so the caller never has to handle the failure.
template <typename F>
auto PageStore::Record(F&& make) noexcept -> decltype(make(std::declval<HistoryRecord&>())) {
  if (history_ == nullptr) return nullptr;
  HistoryRecord* list = history_->Recording();
  if (list == nullptr) return nullptr;
  try {
    return make(*list);
  } catch (const std::bad_alloc&) {
    history_->RecordingFailed();
    return nullptr;
  }
}

std::string PageStore::GetText(int row, int column) const {
  // Invalid rows give an empty text; a column outside range is handled by View.
  if (!Valid(row)) return {};
  return View(row)[column];
}

PageRef PageStore::View(int row) const {
  // A static empty page, so a caller always gets a usable view.
  if (!Valid(row)) {
    static const LabelPage empty;
    return PageRef(empty);
  }
  const PageRecord& r = rows_[static_cast<size_t>(row)];
  return PageRef(row, r.content, r.format);
}

void PageStore::SetText(int row, int column, std::string text) {
  // Only Content..Repeat are stored; the number column is the row's position and cannot be set.
  if (!Valid(row) || column <= PageColumn::Number || column >= PAGE_COLUMN_COUNT) return;
  PageRecord& r = rows_[static_cast<size_t>(row)];
  if (column == PageColumn::Content) {
    // The old content is moved into the history slot before the new content arrives; when nothing
    // is recording it is simply overwritten.
    if (std::string* old = Record([&](HistoryRecord& l) { return &l.ContentSlot(row); })) {
      *old = std::move(r.content);
    }
    r.content = std::move(text);
  } else {
    // Made before anything is recorded, so if With throws, both the row and the history are left
    // unchanged.
    PageFormat format = r.format.With(column, text);
    if (PageFormat* old = Record([&](HistoryRecord& l) { return &l.FormatSlot(row); })) {
      *old = std::move(r.format);
    }
    r.format = std::move(format);
  }
  Notify([&](PageStoreObserver& o) { o.PagesChanged(row, row); });
}

void PageStore::SetPage(int row, const LabelPage& page) {
  if (!Valid(row)) return;
  SetRecord(row, PageRecord::Of(page));
}

// noexcept: the record is already built, so only moves remain.
void PageStore::SetRecord(int row, PageRecord record) noexcept {
  if (!Valid(row)) return;
  PageRecord& r = rows_[static_cast<size_t>(row)];
  if (PageRecord* old = Record([&](HistoryRecord& l) { return &l.RecordSlot(row); })) {
    *old = std::move(r);
  }
  r = std::move(record);
  Notify([&](PageStoreObserver& o) { o.PagesChanged(row, row); });
}

// The history slot gets a copy because the caller gets the old page back through the swap; if the
// copy runs out of memory, Record catches it and the swap still happens.
void PageStore::SwapRecord(int row, PageRecord& record) noexcept {
  if (!Valid(row)) return;
  PageRecord& r = rows_[static_cast<size_t>(row)];
  // The caller keeps the old page: the history takes a copy.
  Record([&](HistoryRecord& l) {
    PageRecord& copy = l.RecordSlot(row);
    copy = r;
    return &copy;
  });
  std::swap(r, record);
  Notify([&](PageStoreObserver& o) { o.PagesChanged(row, row); });
}

// Grows to at least double the capacity, so repeated inserts stay amortized: with 10 rows at
// capacity 10, Reserve(1) reserves 20.
void PageStore::Reserve(size_t extra) {
  const size_t need = rows_.size() + extra;
  if (rows_.capacity() < need) rows_.reserve(std::max(need, rows_.capacity() * 2));
  if (selected_.capacity() < need) selected_.reserve(std::max(need, selected_.capacity() * 2));
}

// Inserts one blank page, unselected.
void PageStore::InsertRow(int row, const std::string& /*numberText*/) {
  const LabelPage blank;
  InsertRecords(row, {PageRecord::Of(blank)}, false);
}

void PageStore::InsertPages(int row, const std::vector<LabelPage>& pages, bool selected) {
  std::vector<PageRecord> records;
  records.reserve(pages.size());
  for (const LabelPage& p : pages) records.push_back(PageRecord::Of(p));
  InsertRecords(row, std::move(records), selected);
}

void PageStore::InsertRecords(int row, std::vector<PageRecord> records, bool selected) {
  if (records.empty()) return;
  // A row outside the store goes to the nearest end: -5 becomes 0, and 100 with 10 rows becomes
  // 10.
  row = std::clamp(row, 0, Count());
  const int n = static_cast<int>(records.size());
  // Everything that can fail comes first; moving records and flags in cannot.
  if (!rows_.empty()) Reserve(records.size());
  std::vector<char> flags;
  // In an empty store the records vector is taken whole, so the flags are allocated here, before
  // any notification.
  if (rows_.empty()) flags.assign(records.size(), selected ? 1 : 0);
  Record([&](HistoryRecord& l) { return &l.Inserted(row, n); });
  SetUpColumns();
  Notify([&](PageStoreObserver& o) { o.PagesAboutToBeInserted(row, n); });
  if (rows_.empty()) {
    rows_ = std::move(records);  // the common case of opening a file: no copy at all
    selected_ = std::move(flags);
  } else {
    rows_.insert(rows_.begin() + row, std::make_move_iterator(records.begin()),
                 std::make_move_iterator(records.end()));
    selected_.insert(selected_.begin() + row, records.size(), selected ? 1 : 0);
  }
  if (selected) selectedCount_ += n;
  // A focused row at or after the insertion point moves down by n; -1, meaning no focus, never
  // does.
  if (focusedRow_ >= row) focusedRow_ += n;
  Notify([&](PageStoreObserver& o) { o.PagesInserted(row, n); });
}

// Like Clear followed by one insert at 0: observers hear cleared, then inserted. When nothing is
// recording, the old rows are freed before the new ones are installed.
void PageStore::ReplaceAll(std::vector<PageRecord> records) {
  std::vector<char> flags(records.size(), 0);
  std::vector<PageRecord> old;
  HistoryRecord::All* kept = Record([](HistoryRecord& l) { return &l.Whole(); });
  Notify([](PageStoreObserver& o) { o.StoreAboutToBeCleared(); });
  old.swap(rows_);
  if (kept != nullptr) {
    kept->rows = std::move(old);
    kept->flags = std::move(selected_);
    kept->columns = columnsSetUp_;
  }
  selected_.clear();
  selected_.shrink_to_fit();
  selectedCount_ = 0;
  focusedRow_ = -1;
  columnsSetUp_ = false;
  Notify([](PageStoreObserver& o) { o.StoreCleared(); });
  old.clear();
  old.shrink_to_fit();
  if (records.empty()) return;
  SetUpColumns();
  const int n = static_cast<int>(records.size());
  Notify([&](PageStoreObserver& o) { o.PagesAboutToBeInserted(0, n); });
  rows_ = std::move(records);
  selected_ = std::move(flags);
  Notify([&](PageStoreObserver& o) { o.PagesInserted(0, n); });
}

void PageStore::DeleteRow(int row) {
  if (!Valid(row)) return;
  RemoveRows(row, 1, Record([&](HistoryRecord& l) { return &l.Removed(row, 1); }));
}

// The caller has checked the range. The removed records are moved into keep if given; a focus
// inside the range is lost, and a focus after it moves up by count.
void PageStore::RemoveRows(int first, int count, std::vector<PageRecord>* keep) noexcept {
  const int last = first + count - 1;
  Notify([&](PageStoreObserver& o) { o.PagesAboutToBeRemoved(first, count); });
  const auto begin = rows_.begin() + first;
  const auto end = begin + count;
  // Room for them was made beforehand.
  if (keep != nullptr) {
    keep->insert(keep->end(), std::make_move_iterator(begin), std::make_move_iterator(end));
  }
  rows_.erase(begin, end);
  // Flags are 0 or 1, so subtracting them counts the selected rows removed.
  for (int i = first; i <= last; ++i) selectedCount_ -= selected_[static_cast<size_t>(i)];
  selected_.erase(selected_.begin() + first, selected_.begin() + last + 1);
  if (focusedRow_ >= first && focusedRow_ <= last) {
    focusedRow_ = -1;
  } else if (focusedRow_ > last) {
    focusedRow_ -= count;
  }
  Notify([&](PageStoreObserver& o) { o.PagesRemoved(first, count); });
}

int PageStore::DeleteSelected() {
  const int removed = selectedCount_;
  if (removed == 0) return 0;
  // The runs of adjacent selected rows.
  std::vector<std::pair<int, int>> runs;
  // Selected rows 2, 3, 4 and 7 give the runs (2, 3) and (7, 1). The runs are built before
  // anything changes.
  for (int i = FirstSelected(); i >= 0;) {
    int last = i;
    while (last + 1 < Count() && selected_[static_cast<size_t>(last + 1)]) ++last;
    runs.emplace_back(i, last - i + 1);
    i = NextSelected(last);
  }
  if (runs.size() == 1) {
    // Plain names, not a structured binding: clang before 16 cannot capture one (./dev fuzz).
    const int first = runs.front().first;
    const int n = runs.front().second;
    RemoveRows(first, n, Record([&](HistoryRecord& l) { return &l.Removed(first, n); }));
    return removed;
  }
  // However scattered, one pass over the rows: each run's removal on its own would move the rows
  // after it, and a list would hear of every run.
  std::vector<PageRecord>* keep =
      Record([&](HistoryRecord& l) { return &l.RemovedRuns(runs, static_cast<size_t>(removed)); });
  RemoveRuns(runs, keep);
  return removed;
}

// Compacts in one pass: from reads and to writes; rows inside a run are skipped and the kept rows
// move down. Runs must be ascending and must not overlap. On 10 rows with runs (2, 3) and (7, 1),
// rows 5 and 6 move to 2 and 3, rows 8 and 9 move to 4 and 5, and the size becomes 6.
void PageStore::RemoveRuns(const std::vector<std::pair<int, int>>& runs,
                           std::vector<PageRecord>* keep) noexcept {
  Notify([](PageStoreObserver& o) { o.PagesAboutToBeRearranged(); });
  size_t to = static_cast<size_t>(runs.front().first);
  size_t from = to;
  int focusShift = 0;
  const int focused = focusedRow_;
  for (size_t k = 0; k < runs.size(); ++k) {
    const auto first = static_cast<size_t>(runs[k].first);
    const auto count = static_cast<size_t>(runs[k].second);
    // The rows kept before this run move down over the rows taken out before it.
    for (; from < first; ++from, ++to) {
      rows_[to] = std::move(rows_[from]);
      selected_[to] = selected_[from];
    }
    for (size_t i = first; i < first + count; ++i) {
      if (keep != nullptr) keep->push_back(std::move(rows_[i]));  // room made beforehand
      selectedCount_ -= selected_[i];
    }
    // Compares against the focus saved before the loop, since focusedRow_ may already be -1. A
    // focused row 6 with those runs shifts by 3 to 3, matching where row 6 lands; a focused row 3
    // lies inside a run and is lost.
    if (focused >= runs[k].first) {
      focusShift += focused < runs[k].first + runs[k].second ? 0 : runs[k].second;
      if (focused < runs[k].first + runs[k].second) focusedRow_ = -1;
    }
    from = first + count;
  }
  for (; from < rows_.size(); ++from, ++to) {
    rows_[to] = std::move(rows_[from]);
    selected_[to] = selected_[from];
  }
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(to), rows_.end());
  selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(to), selected_.end());
  if (focusedRow_ >= 0) focusedRow_ -= focusShift;
  Notify([](PageStoreObserver& o) { o.PagesRearranged(); });
}

void PageStore::Clear() {
  // Kept whole by the history: a delete of every page moves them there, it copies nothing.
  HistoryRecord::All* kept = Record([](HistoryRecord& l) { return &l.Whole(); });
  Notify([](PageStoreObserver& o) { o.StoreAboutToBeCleared(); });
  if (kept != nullptr) {
    kept->rows = std::move(rows_);
    kept->flags = std::move(selected_);
    kept->columns = columnsSetUp_;
  }
  rows_.clear();
  rows_.shrink_to_fit();
  selected_.clear();
  selected_.shrink_to_fit();
  selectedCount_ = 0;
  focusedRow_ = -1;
  // Reset so that the next insert tells observers to set up their columns again.
  columnsSetUp_ = false;
  Notify([](PageStoreObserver& o) { o.StoreCleared(); });
}

void PageStore::SetUpColumns() {
  if (columnsSetUp_) return;
  columnsSetUp_ = true;
  Notify([](PageStoreObserver& o) { o.ColumnsSetUp(); });
}

int PageStore::FirstSelected() const { return NextSelected(-1); }

// Starts at after + 1, so -1 starts at row 0; with nothing selected it returns -1 without
// scanning.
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

bool PageStore::IsFocused(int row) const { return Valid(row) && row == focusedRow_; }

// An unchanged state returns early and notifies no one. lostFocus is the row that had the focus
// when the focus moves here; e.g. a selected row being deselected changes the count by 0 - 1.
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

// Sends one range notification covering every previously selected row and the focused row:
// selected 3 and 8 with focus on 5 give 3..8. high is the last selected row because the scan is
// ascending.
void PageStore::ClearSelection() {
  int low = INT_MAX;
  int high = -1;
  for (int i = FirstSelected(); i >= 0; i = NextSelected(i)) {
    selected_[static_cast<size_t>(i)] = 0;
    low = std::min(low, i);
    high = i;
  }
  selectedCount_ = 0;
  if (focusedRow_ >= 0) {
    low = std::min(low, focusedRow_);
    high = std::max(high, focusedRow_);
    focusedRow_ = -1;
  }
  if (high >= 0) Notify([&](PageStoreObserver& o) { o.PagesStateChanged(low, high); });
}

// flags[k] applies to row first + k, and rows outside the store are skipped. Only the span of rows
// that actually changed is notified; want - flag is +1 or -1.
void PageStore::SetSelectedFlags(int first, const std::vector<char>& flags) {
  int low = INT_MAX;
  int high = -1;
  for (size_t k = 0; k < flags.size(); ++k) {
    const int row = first + static_cast<int>(k);
    if (!Valid(row)) continue;
    char& flag = selected_[static_cast<size_t>(row)];
    const char want = flags[k] != 0 ? 1 : 0;
    if (flag == want) continue;
    selectedCount_ += want - flag;
    flag = want;
    low = std::min(low, row);
    high = row;
  }
  if (high >= 0) Notify([&](PageStoreObserver& o) { o.PagesStateChanged(low, high); });
}

// Numbers are positions, so every row from `from` to the end is reported as changed.
void PageStore::Renumber(int from) {
  from = std::max(from, 0);
  if (from >= Count()) return;
  Notify([&](PageStoreObserver& o) { o.PagesChanged(from, Count() - 1); });
}

void PageStore::EnsureVisible(int row) {
  if (!Valid(row)) return;
  Notify([&](PageStoreObserver& o) { o.EnsureVisible(row); });
}

void PageStore::Repaint() {
  Notify([](PageStoreObserver& o) { o.Repaint(); });
}

// Duplicates are ignored, so each observer hears each change once.
void PageStore::AddObserver(PageStoreObserver* o) {
  if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) {
    observers_.push_back(o);
  }
}

void PageStore::RemoveObserver(PageStoreObserver* o) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

}  // namespace kelvora
