// The changes of the page store that one step of the document's history made, each kept in the
// form that undoes it: a recorded change holds what the store held before. Applying it exchanges
// that with what the store holds now, so the same record then redoes the change. Only what
// changed is kept: a format change keeps the page's old shared format (a reference, not its
// texts), a deleted page is moved here, not copied.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "document/page_format.h"
#include "document/page_record.h"

namespace kelvora {

// The selected and focused rows and whether the list has its columns: what a step puts back
// with the pages.
struct PageSelection {
  std::vector<std::pair<int, int>> runs;  // first and last row of each run of selected rows
  int focused = -1;
  bool columns = false;

  size_t Bytes() const { return runs.capacity() * sizeof(runs[0]); }
  friend bool operator==(const PageSelection&, const PageSelection&) = default;
};

class HistoryRecord {
 public:
  // Rows whose content, format or whole record changed, in the order they changed.
  template <typename T>
  struct Cells {
    std::vector<std::pair<int, T>> cells;
  };
  // Rows first..first+count-1: in the store, or (inStore false) held in `records`.
  struct Block {
    int first = 0;
    int count = 0;
    bool inStore = false;
    std::vector<PageRecord> records;
  };
  // Rows in several runs (first row, count), ascending by their places in the store while they
  // are in it: in the store, or (inStore false) held in `records` in that order. A scattered
  // selection deleted at once is one of these, taken out and put back in one pass each.
  struct Scattered {
    std::vector<std::pair<int, int>> runs;
    bool inStore = false;
    std::vector<PageRecord> records;
    // Room made before the rows go back (the store's rows and flags merged with these).
    std::vector<PageRecord> spareRows;
    std::vector<char> spareFlags;
  };
  // All rows with their selection flags and the columns flag, exchanged as a whole.
  struct All {
    std::vector<PageRecord> rows;
    std::vector<char> flags;
    bool columns = false;
  };
  using Entry =
      std::variant<Cells<std::string>, Cells<PageFormat>, Cells<PageRecord>, Block, Scattered, All>;

  bool Empty() const { return entries_.empty(); }
  // The heap this list holds now (it changes as the list is applied).
  size_t Bytes() const;

  // Room for a change the store is about to make. Each may throw std::bad_alloc; the store then
  // makes the change unrecorded (and the history forgets its steps).
  // The slot that takes the old content / format / record of `row`.
  std::string& ContentSlot(int row) { return Slot<std::string>(row); }
  PageFormat& FormatSlot(int row) { return Slot<PageFormat>(row); }
  PageRecord& RecordSlot(int row) { return Slot<PageRecord>(row); }
  // `count` rows inserted at `first`.
  Block& Inserted(int first, int count);
  // `count` rows at `first` about to be removed: the vector (with room for them) takes them.
  std::vector<PageRecord>& Removed(int first, int count);
  // The rows of `runs` (first, count; ascending) about to be removed at once: the vector (with
  // room for them) takes them.
  std::vector<PageRecord>& RemovedRuns(std::vector<std::pair<int, int>> runs, size_t rows);
  // Every row about to go at once.
  All& Whole();

  std::vector<Entry>& Entries() { return entries_; }

 private:
  template <typename T>
  T& Slot(int row);

  std::vector<Entry> entries_;
};

// Where the store reports each change before making it. The document's history keeps them.
class HistoryRecorder {
 public:
  virtual ~HistoryRecorder() = default;
  // The list the change about to be made goes to, or nullptr when it is not kept.
  virtual HistoryRecord* Recording() noexcept = 0;
  // Recording a change ran out of memory: the change is made all the same, unrecorded.
  virtual void RecordingFailed() noexcept = 0;
};

}  // namespace kelvora
