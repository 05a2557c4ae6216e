// The pages of the document: one row per page with its nine texts and the selected and focused
// flags. This is the only copy of the pages; the page list shows it through an observer.
#pragma once

#include <string>
#include <vector>

#include "document/label_page.h"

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
  virtual void StoreAboutToBeCleared() {}
  virtual void StoreCleared() {}
  virtual void ColumnsSetUp() {}
  virtual void EnsureVisible(int /*row*/) {}
  virtual void Repaint() {}
};

class PageStore {
 public:
  int Count() const { return static_cast<int>(rows_.size()); }
  bool Empty() const { return rows_.empty(); }

  // Outside the store: an empty text.
  const std::string& GetText(int row, int column) const;
  void SetText(int row, int column, std::string text);
  const LabelPage& Page(int row) const { return rows_[static_cast<size_t>(row)]; }
  void SetPage(int row, LabelPage page);  // all nine texts

  // A row at `row` (0..Count()) with only the number column set.
  void InsertRow(int row, std::string numberText);
  // A block of whole pages at `row`; the number columns are taken as given.
  void InsertPages(int row, std::vector<LabelPage> pages, bool selected);
  void DeleteRow(int row);
  // Removes every selected row in one pass; returns how many went.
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
  // Convenience for the list: drop every flag.
  void ClearSelection();

  // Rewrites the number column of every page from `from` to the end.
  void Renumber(int from);

  void EnsureVisible(int row);
  void Repaint();

  void AddObserver(PageStoreObserver* o);
  void RemoveObserver(PageStoreObserver* o);

 private:
  bool Valid(int row) const { return row >= 0 && row < Count(); }
  template <typename F>
  void Notify(F f) {
    for (PageStoreObserver* o : observers_) f(*o);
  }

  std::vector<LabelPage> rows_;
  std::vector<char> selected_;  // one flag per row, kept beside the texts
  int selectedCount_ = 0;
  int focusedRow_ = -1;  // only one row carries the focus, as in a list control
  bool columnsSetUp_ = false;
  std::vector<PageStoreObserver*> observers_;
};

}  // namespace kelvora
