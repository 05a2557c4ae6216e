// The page store's side of undo and redo: the selection a step keeps, and replaying the changes
// a step recorded (see history_record.h).
#include <algorithm>
#include <climits>
#include <type_traits>

#include "document/page_store.h"

namespace kelvora {

// Collects the selected rows as runs of first and last row, both included, walking from each
// selected row to the end of its stretch: flags 0 1 1 0 1 give (1,2) and (4,4). The focus and the
// columns flag go with them, so SetSelection can put all three back.
PageSelection PageStore::Selection() const {
  PageSelection s;
  s.focused = focusedRow_;
  s.columns = columnsSetUp_;
  for (int i = FirstSelected(); i >= 0;) {
    int last = i;
    while (last + 1 < Count() && selected_[static_cast<size_t>(last + 1)]) ++last;
    s.runs.emplace_back(i, last);
    i = NextSelected(last);
  }
  return s;
}

// Sets every flag from the runs in one sweep, with the cursor k only moving forward, so the runs
// must be ascending and must not overlap; rows past the end are ignored. low and high span every
// row whose flag or focus changed, and observers hear of that span once, or not at all when
// nothing changed.
void PageStore::SetSelection(const PageSelection& selection) noexcept {
  int low = INT_MAX;
  int high = -1;
  auto changed = [&](int row) {
    low = std::min(low, row);
    high = std::max(high, row);
  };
  const auto& runs = selection.runs;
  size_t k = 0;
  int count = 0;
  for (int i = 0; i < Count(); ++i) {
    while (k < runs.size() && runs[k].second < i) ++k;
    const char want = k < runs.size() && runs[k].first <= i ? 1 : 0;
    char& flag = selected_[static_cast<size_t>(i)];
    if (flag != want) {
      flag = want;
      changed(i);
    }
    count += want;
  }
  selectedCount_ = count;
  // A focus outside the rows becomes no focus; the old and the new focused rows both count as
  // changed.
  const int focused = Valid(selection.focused) ? selection.focused : -1;
  if (focused != focusedRow_) {
    if (focusedRow_ >= 0) changed(focusedRow_);
    if (focused >= 0) changed(focused);
    focusedRow_ = focused;
  }
  if (high >= 0) Notify([&](PageStoreObserver& o) { o.PagesStateChanged(low, high); });
}

void PageStore::Apply(HistoryRecord& changes, bool undo, const PageSelection& selection) {
  auto& entries = changes.Entries();
  const size_t n = entries.size();
  // Undo replays the entries last to first and redo first to last, so each entry meets the rows as
  // they were when it was made or undone.
  auto entry = [&](size_t k) -> HistoryRecord::Entry& { return entries[undo ? n - 1 - k : k]; };

  // First the memory: room for the most rows the store (or a set of rows exchanged into it)
  // holds on the way, and for the rows taken out. From here on nothing can fail.
  {
    std::vector<PageRecord>* rows = &rows_;
    std::vector<char>* flags = &selected_;
    size_t count = rows_.size();
    size_t peak = count;
    auto reserve = [&] {
      if (rows->capacity() < peak) rows->reserve(peak);
      if (flags->capacity() < peak) flags->reserve(peak);
    };
    std::vector<HistoryRecord::Scattered*> spares;
    size_t mostRows = peak;
    // Walks the entries in the order they will be applied, counting what the current vector holds:
    // an entry whose rows are in the store takes them out (room reserved in its records), one
    // whose rows are out puts them back and may raise the peak.
    for (size_t k = 0; k < n; ++k) {
      mostRows = std::max(mostRows, peak);
      if (auto* b = std::get_if<HistoryRecord::Block>(&entry(k))) {
        const auto c = static_cast<size_t>(b->count);
        if (b->inStore) {
          if (b->records.capacity() < c) b->records.reserve(c);
          count -= c;
        } else {
          count += c;
          peak = std::max(peak, count);
        }
      } else if (auto* s = std::get_if<HistoryRecord::Scattered>(&entry(k))) {
        size_t c = 0;
        for (const auto& run : s->runs) c += static_cast<size_t>(run.second);
        if (s->inStore) {
          if (s->records.capacity() < c) s->records.reserve(c);
          count -= c;
        } else {
          // The rows go back by a merge into room of their own, which then is the store's: it
          // takes what the store will hold at its fullest from here on (reserved below).
          count += c;
          peak = std::max(peak, count);
          spares.push_back(s);
        }
      } else if (auto* a = std::get_if<HistoryRecord::All>(&entry(k))) {
        // A whole-store exchange makes a's vectors the store's: the current ones get room for
        // their peak first, and counting starts again from a's rows.
        reserve();
        rows = &a->rows;
        flags = &a->flags;
        count = peak = a->rows.size();
      }
    }
    reserve();
    mostRows = std::max(mostRows, peak);
    // Each spare gets room for the most rows any store vector reaches, because it becomes the
    // store's vector and later entries may grow it.
    for (HistoryRecord::Scattered* s : spares) {
      s->spareRows.reserve(mostRows);
      s->spareFlags.reserve(mostRows);
    }
  }

  int low = INT_MAX;  // the first row whose number changed
  for (size_t k = 0; k < n; ++k) {
    std::visit(
        [&](auto& c) {
          using C = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<C, HistoryRecord::Block>) {
            low = std::min(low, ApplyBlock(c));
          } else if constexpr (std::is_same_v<C, HistoryRecord::Scattered>) {
            low = std::min(low, ApplyScattered(c));
          } else if constexpr (std::is_same_v<C, HistoryRecord::All>) {
            ApplyAll(c);
            low = 0;
          } else {
            ApplyCells(c, undo);
          }
        },
        entry(k));
  }

  if (!selection.columns && columnsSetUp_ && rows_.empty()) {
    // Back to a document that never had a page: no columns.
    Notify([](PageStoreObserver& o) { o.StoreAboutToBeCleared(); });
    columnsSetUp_ = false;
    Notify([](PageStoreObserver& o) { o.StoreCleared(); });
  } else if (selection.columns) {
    SetUpColumns();
  }
  // The flags come back last, since the steps above leave restored rows unselected; renumbering
  // starts at the first moved row and is skipped when that row is past the end.
  SetSelection(selection);
  if (low < Count()) Renumber(low);
}

// Exchanges each recorded value with the row's, so a second call restores what the first changed.
// Undo goes backwards so that repeated changes of one row unwind in turn: row 2 changed from a to
// b to c records (2,a),(2,b); undo swaps back to b, then to a, and redo swapping forward reaches c
// again. Rows no longer in the store are skipped.
template <typename T>
void PageStore::ApplyCells(HistoryRecord::Cells<T>& c, bool undo) noexcept {
  int low = INT_MAX;
  int high = -1;
  const size_t n = c.cells.size();
  for (size_t k = 0; k < n; ++k) {
    auto& [row, value] = c.cells[undo ? n - 1 - k : k];
    if (!Valid(row)) continue;
    PageRecord& r = rows_[static_cast<size_t>(row)];
    if constexpr (std::is_same_v<T, std::string>) {
      std::swap(r.content, value);
    } else if constexpr (std::is_same_v<T, PageFormat>) {
      std::swap(r.format, value);
    } else {
      std::swap(r, value);
    }
    low = std::min(low, row);
    high = std::max(high, row);
  }
  if (high >= 0) Notify([&](PageStoreObserver& o) { o.PagesChanged(low, high); });
}

int PageStore::ApplyBlock(HistoryRecord::Block& b) noexcept {
  // The recorded place is clamped to 0..Count(), and a removal takes no more rows than remain from
  // there.
  const int first = std::clamp(b.first, 0, Count());
  if (b.inStore) {
    const int count = std::min(b.count, Count() - first);
    RemoveRows(first, count, &b.records);
    b.inStore = false;
    return first;
  }
  const int count = static_cast<int>(b.records.size());
  SetUpColumns();
  Notify([&](PageStoreObserver& o) { o.PagesAboutToBeInserted(first, count); });
  rows_.insert(rows_.begin() + first, std::make_move_iterator(b.records.begin()),
               std::make_move_iterator(b.records.end()));
  // Restored rows come back unselected; a focus at or after the place moves down by the block's
  // size.
  selected_.insert(selected_.begin() + first, b.records.size(), 0);
  if (focusedRow_ >= first) focusedRow_ += count;
  std::vector<PageRecord>().swap(b.records);  // the store holds them again
  b.inStore = true;
  Notify([&](PageStoreObserver& o) { o.PagesInserted(first, count); });
  return first;
}

int PageStore::ApplyScattered(HistoryRecord::Scattered& s) noexcept {
  if (s.runs.empty()) return INT_MAX;
  const int first = s.runs.front().first;
  if (s.inStore) {
    RemoveRuns(s.runs, &s.records);
    s.inStore = false;
    return first;
  }
  // The rows go back where they were, merged with the store's in one pass into the room made
  // for them; the rows that were there keep their flags.
  SetUpColumns();
  Notify([](PageStoreObserver& o) { o.PagesAboutToBeRearranged(); });
  std::vector<PageRecord>& rows = s.spareRows;
  std::vector<char>& flags = s.spareFlags;
  size_t from = 0;
  size_t taken = 0;
  const int focused = focusedRow_;
  int focusShift = 0;
  for (const auto& [at, count] : s.runs) {
    // Store rows are moved over until the merged vector reaches the run's position; positions
    // count in the final layout, so a run (3,2) puts its two records at rows 3 and 4.
    for (; rows.size() < static_cast<size_t>(at) && from < rows_.size(); ++from) {
      rows.push_back(std::move(rows_[from]));
      flags.push_back(selected_[from]);
    }
    // A focused row not yet moved over lies after this run and shifts down by its count.
    if (focused >= 0 && static_cast<size_t>(focused) >= from) focusShift += count;
    for (int i = 0; i < count && taken < s.records.size(); ++i) {
      rows.push_back(std::move(s.records[taken++]));
      flags.push_back(0);
    }
  }
  for (; from < rows_.size(); ++from) {
    rows.push_back(std::move(rows_[from]));
    flags.push_back(selected_[from]);
  }
  rows_.swap(rows);
  selected_.swap(flags);
  // The old vectors go; the records are in the store again.
  std::vector<PageRecord>().swap(rows);
  std::vector<char>().swap(flags);
  std::vector<PageRecord>().swap(s.records);
  if (focusedRow_ >= 0) focusedRow_ += focusShift;
  s.inStore = true;
  Notify([](PageStoreObserver& o) { o.PagesRearranged(); });
  return first;
}

// Exchanges the store's rows, flags and columns flag with a's, so that applying it again swaps
// them back; observers hear of a clear and then of one insert of every row. The flags come in as
// zero, and Apply sets the selection afterwards.
void PageStore::ApplyAll(HistoryRecord::All& a) noexcept {
  Notify([](PageStoreObserver& o) { o.StoreAboutToBeCleared(); });
  std::vector<PageRecord> rows = std::move(rows_);
  std::vector<char> flags = std::move(selected_);
  const bool columns = columnsSetUp_;
  rows_.clear();
  selected_.clear();
  selectedCount_ = 0;
  focusedRow_ = -1;
  columnsSetUp_ = false;
  Notify([](PageStoreObserver& o) { o.StoreCleared(); });
  if (a.columns) SetUpColumns();
  const int n = static_cast<int>(a.rows.size());
  if (n > 0) Notify([&](PageStoreObserver& o) { o.PagesAboutToBeInserted(0, n); });
  rows_ = std::move(a.rows);
  selected_ = std::move(a.flags);
  std::fill(selected_.begin(), selected_.end(), 0);
  if (n > 0) Notify([&](PageStoreObserver& o) { o.PagesInserted(0, n); });
  a.rows = std::move(rows);
  a.flags = std::move(flags);
  a.columns = columns;
}

}  // namespace kelvora
