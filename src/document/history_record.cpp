/*
 * Measures the heap a HistoryRecord holds and appends its entries. Entries are variants, and Bytes
 * visits each one, adding vector capacities and the heap blocks of the strings inside them. Slot
 * merges consecutive changes of one kind into one Cells entry. Inserted, Removed, RemovedRuns and
 * Whole each start a new entry.
 */
#include "document/history_record.h"

#include <type_traits>

namespace kelvora {
namespace {

// The block a string keeps on the heap (none while it fits in the string itself).
size_t HeapBytes(const std::string& s) {
  const char* p = s.data();
  const char* self = reinterpret_cast<const char*>(&s);
  // A data pointer inside the string object itself means the short-string buffer, so there is no
  // heap block; otherwise the block is the capacity plus the terminating zero.
  return p >= self && p < self + sizeof s ? 0 : s.capacity() + 1;
}

// Only the content counts: the record's format is shared and not owned here.
size_t HeapBytes(const PageRecord& r) { return HeapBytes(r.content); }

template <typename T>
size_t VectorBytes(const std::vector<T>& v) {
  // Capacity, not size, is counted, because unused room is heap too.
  size_t n = v.capacity() * sizeof(T);
  for (const T& x : v) n += HeapBytes(x);
  return n;
}

// Partial ordering picks this overload over the general one for vectors of row pairs.
template <typename T>
size_t VectorBytes(const std::vector<std::pair<int, T>>& v) {
  size_t n = v.capacity() * sizeof(v[0]);
  // A format is shared with the pages that use it: only the reference counts.
  if constexpr (!std::is_same_v<T, PageFormat>) {
    for (const auto& x : v) n += HeapBytes(x.second);
  }
  return n;
}

}  // namespace

size_t HistoryRecord::Bytes() const {
  size_t n = entries_.capacity() * sizeof(Entry);
  for (const Entry& e : entries_) {
    std::visit(
        [&](const auto& c) {
          using C = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<C, Block>) {
            n += VectorBytes(c.records);
          } else if constexpr (std::is_same_v<C, Scattered>) {
            // The spare rows count only their slots, not any strings in them.
            n += VectorBytes(c.records) + c.runs.capacity() * sizeof(c.runs[0]) +
                 c.spareRows.capacity() * sizeof(PageRecord) + c.spareFlags.capacity();
          } else if constexpr (std::is_same_v<C, All>) {
            n += VectorBytes(c.rows) + c.flags.capacity();
          } else {
            n += VectorBytes(c.cells);
          }
        },
        e);
  }
  return n;
}

template <typename T>
T& HistoryRecord::Slot(int row) {
  // Changes of one kind in a row share one entry: a format command on many pages is one vector.
  if (entries_.empty() || !std::holds_alternative<Cells<T>>(entries_.back())) {
    entries_.emplace_back(Cells<T>());
  }
  auto& cells = std::get<Cells<T>>(entries_.back()).cells;
  // The slot starts default-constructed for the caller to fill, and the reference holds only until
  // the next append to this vector.
  cells.emplace_back(row, T());
  return cells.back().second;
}

// The template is defined only here, so the three kinds the header uses are instantiated
// explicitly.
template std::string& HistoryRecord::Slot<std::string>(int);
template PageFormat& HistoryRecord::Slot<PageFormat>(int);
template PageRecord& HistoryRecord::Slot<PageRecord>(int);

HistoryRecord::Block& HistoryRecord::Inserted(int first, int count) {
  Block& b = std::get<Block>(entries_.emplace_back(Block()));
  b.first = first;
  b.count = count;
  // Inserted rows are in the store now; undoing takes them out into `records`.
  b.inStore = true;
  return b;
}

std::vector<PageRecord>& HistoryRecord::Removed(int first, int count) {
  Block b;
  b.first = first;
  b.count = count;
  // The room is made before the change, so a bad_alloc is thrown while the store is still
  // untouched.
  b.records.reserve(static_cast<size_t>(count));
  return std::get<Block>(entries_.emplace_back(std::move(b))).records;
}

std::vector<PageRecord>& HistoryRecord::RemovedRuns(std::vector<std::pair<int, int>> runs,
                                                    size_t rows) {
  Scattered s;
  s.runs = std::move(runs);
  s.records.reserve(rows);
  return std::get<Scattered>(entries_.emplace_back(std::move(s))).records;
}

HistoryRecord::All& HistoryRecord::Whole() { return std::get<All>(entries_.emplace_back(All())); }

}  // namespace kelvora
