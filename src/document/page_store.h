// The pages of the document: one row per page with its nine texts and the selected and focused
// flags. This is the only copy of the pages; the page list shows it through an observer.
//
// A row keeps its content and a shared PageFormat; its number is its position ("1" for the
// first row), so every insert and delete leaves all numbers right at once. Renumber only tells
// the observers.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "document/history_record.h"
#include "document/label_page.h"
#include "document/page_format.h"
#include "document/page_record.h"
#include "document/page_ref.h"

namespace kelvora {

// Told about every change, in the order a list model needs ("about to" before, the rest after).
class PageStoreObserver {
 public:
  virtual ~PageStoreObserver() = default;
  virtual void PagesAboutToBeInserted(int /*first*/, int /*count*/) {}
  virtual void PagesInserted(int /*first*/, int /*count*/) {}
  virtual void PagesAboutToBeRemoved(int /*first*/, int /*count*/) {}
  virtual void PagesRemoved(int /*first*/, int /*count*/) {}
  // Texts of rows first..last changed.
  virtual void PagesChanged(int /*first*/, int /*last*/) {}
  virtual void PageStateChanged(int /*row*/) {}
  // The flags of rows first..last may have changed at once (an undo puts a selection back).
  virtual void PagesStateChanged(int first, int last) {
    for (int row = first; row <= last; ++row) PageStateChanged(row);
  }
  // Rows leave or come back at several places at once (a scattered selection deleted, or that
  // undone), in one pass: a list takes the rows anew (a model reset); the columns stay. The flags
  // of the rows that stay are unchanged.
  virtual void PagesAboutToBeRearranged() {}
  virtual void PagesRearranged() {}
  virtual void StoreAboutToBeCleared() {}
  virtual void StoreCleared() {}
  virtual void ColumnsSetUp() {}
  virtual void EnsureVisible(int /*row*/) {}
  virtual void Repaint() {}
};

class PageStore {
 public:
  // Every change of the pages is told to the document's history before it is made,
  // so that no command can change a page unrecorded. Changes of the flags are not told.
  void SetHistory(HistoryRecorder* history) { history_ = history; }

  int Count() const { return static_cast<int>(rows_.size()); }
  bool Empty() const { return rows_.empty(); }

  // A copy of one text; outside the store an empty text. To read many pages use View.
  std::string GetText(int row, int column) const;
  // Setting the number column does nothing: a row's number is its position.
  void SetText(int row, int column, std::string text);
  // The page's texts without a copy; valid until the row changes. Outside the store: an empty
  // page.
  PageRef View(int row) const;
  // A copy of the page's nine texts.
  LabelPage Page(int row) const { return View(row).ToPage(); }
  void SetPage(int row, const LabelPage& page);  // columns 1..8
  const PageRecord& Record(int row) const { return rows_[static_cast<size_t>(row)]; }
  void SetRecord(int row, PageRecord record) noexcept;
  // Exchanges the row's page with `record` (cannot fail; undone by doing it again).
  void SwapRecord(int row, PageRecord& record) noexcept;

  // A row at `row` (0..Count()) with empty texts. (The number text is its position.)
  void InsertRow(int row, const std::string& numberText = {});
  // A block of whole pages at `row`; their number columns are not used.
  void InsertPages(int row, const std::vector<LabelPage>& pages, bool selected);
  // The same for pages in the store's own form; the columns are set up first when they are not.
  // On a shortage of memory (std::bad_alloc) the store is left as it was and no observer has
  // heard of it.
  void InsertRecords(int row, std::vector<PageRecord> records, bool selected);
  // All rows go and `records` take their place: what Clear, SetUpColumns (when there are records)
  // and InsertRecords at 0 do one after the other, telling the observers the same, but on a
  // shortage of memory the old rows stay.
  void ReplaceAll(std::vector<PageRecord> records);
  void DeleteRow(int row);
  // Removes every selected row in one pass, however scattered (observers hear of one run as its
  // removal, of several as a rearrangement); returns how many went.
  int DeleteSelected();
  // All rows and the columns go.
  void Clear();

  // Columns are set up when the first page arrives after a clear.
  bool ColumnsAreSetUp() const { return columnsSetUp_; }
  void SetUpColumns();

  int SelectedCount() const { return selectedCount_; }
  // -1 when there is none.
  int FirstSelected() const;
  int NextSelected(int after) const;
  bool IsSelected(int row) const;
  bool IsFocused(int row) const;
  int FocusedRow() const { return focusedRow_; }
  void SetState(int row, bool selected, bool focused);
  // Convenience for the list: drop every flag (observers hear of it once).
  void ClearSelection();
  // The selected flags of rows first.. as `flags` has them (1 selected), as a list's gesture
  // leaves them; the focus stays. Observers hear of it once (PagesStateChanged).
  void SetSelectedFlags(int first, const std::vector<char>& flags);

  // The number columns of every page from `from` to the end have changed (after inserts and
  // deletions): tells the observers.
  void Renumber(int from);

  void EnsureVisible(int row);
  void Repaint();

  // The selection and the columns flag as they are now; SetSelection puts such a state back.
  PageSelection Selection() const;
  void SetSelection(const PageSelection& selection) noexcept;
  // Undoes (undo true) or redoes the recorded changes, then puts `selection` back. The memory it
  // needs is found first: on std::bad_alloc nothing has changed. Not told to the history.
  void Apply(HistoryRecord& changes, bool undo, const PageSelection& selection);

  void AddObserver(PageStoreObserver* o);
  void RemoveObserver(PageStoreObserver* o);

 private:
  bool Valid(int row) const { return row >= 0 && row < Count(); }
  template <typename F>
  void Notify(F f) {
    for (PageStoreObserver* o : observers_) f(*o);
  }

  // Room for `extra` more rows (growing geometrically), so that an insert cannot fail halfway.
  void Reserve(size_t extra);
  // Asks the history for the place of the change about to be made: `make(list)` returns a pointer
  // to it. Null when the change is not recorded.
  template <typename F>
  auto Record(F&& make) noexcept -> decltype(make(std::declval<HistoryRecord&>()));
  // Applying one recorded change (room made beforehand); return the first row whose position
  // changed, or INT_MAX.
  template <typename T>
  void ApplyCells(HistoryRecord::Cells<T>& c, bool undo) noexcept;
  int ApplyBlock(HistoryRecord::Block& b) noexcept;
  int ApplyScattered(HistoryRecord::Scattered& s) noexcept;
  // Takes the rows of `runs` (first, count; ascending, at least two) out in one pass, into `keep`
  // (room made beforehand) when given.
  void RemoveRuns(const std::vector<std::pair<int, int>>& runs,
                  std::vector<PageRecord>* keep) noexcept;
  void ApplyAll(HistoryRecord::All& a) noexcept;
  void RemoveRows(int first, int count, std::vector<PageRecord>* keep) noexcept;

  std::vector<PageRecord> rows_;
  std::vector<char> selected_;  // one flag per row, kept beside the texts
  int selectedCount_ = 0;
  int focusedRow_ = -1;  // only one row carries the focus, as in a list control
  bool columnsSetUp_ = false;
  std::vector<PageStoreObserver*> observers_;
  HistoryRecorder* history_ = nullptr;
};

}  // namespace kelvora
