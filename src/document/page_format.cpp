/*
 * Interns the seven format texts of a page so that equal texts share one heap entry. Intern looks
 * the texts up in a process-wide table under a mutex, and either adds a reference to a matching
 * live entry or builds a new one with its parsed format. Release drops a reference and, at zero,
 * takes the entry out of the table and deletes it. A PageFormat holds one entry pointer: copying
 * adds a count, moving hands the pointer over, and equality is pointer identity. The new-page
 * format is itself an interned entry, held for the process by a function-local static.
 */
#include "document/page_format.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "document/vocabulary.h"

namespace kelvora {

namespace {

// Mixes the texts in column order as h = h * 1000003 ^ hash(text), wrapping on overflow, so the
// same texts in different columns hash differently. Key.hash and Entry.hash both come from here,
// and the table's hasher returns them as they are.
size_t HashTexts(const PageFormat::Texts& texts) {
  size_t h = 0;
  for (std::string_view t : texts) h = h * 1000003u ^ std::hash<std::string_view>{}(t);
  return h;
}

// A lookup key that needs no copy of the texts.
struct Key {
  // Points at the caller's views, which only need to live for the lookup; Intern copies them into
  // owned strings before inserting.
  const PageFormat::Texts* texts;
  size_t hash;
};

}  // namespace

// Every live set, found by its texts. Kept for the whole process (never destroyed, so formats
// held by static objects can still be released at exit).
struct FormatTable {
  using Entry = PageFormat::Entry;
  // Transparent, so find() can take a Key without building an Entry; both overloads return the
  // stored hash, so an Entry and a Key with equal texts land in the same bucket.
  struct Hash {
    using is_transparent = void;
    size_t operator()(const Entry* e) const { return e->hash; }
    size_t operator()(const Key& k) const { return k.hash; }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const Entry* a, const Entry* b) const { return a->texts == b->texts; }
    bool operator()(const Key& k, const Entry* e) const { return Same(*k.texts, e); }
    bool operator()(const Entry* e, const Key& k) const { return Same(*k.texts, e); }
    // Compares view against stored string column by column; both arrays have FORMAT_TEXT_COUNT
    // elements, so the loop stays in range.
    static bool Same(const PageFormat::Texts& t, const Entry* e) {
      for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != e->texts[i]) return false;
      }
      return true;
    }
  };

  // Guards entries and every Entry's unlinked flag; refs is atomic and is also changed outside the
  // lock, by copies and Release.
  std::mutex lock;
  // Holds raw pointers it does not own: an entry is deleted by the Release that takes its count to
  // zero.
  std::unordered_set<Entry*, Hash, Equal> entries;
};

namespace {

FormatTable& Table() {
  static FormatTable* table = new FormatTable;
  return *table;
}

const PageFormat::Texts& NewPageTexts() {
  static const PageFormat::Texts texts = {gbk::DEFAULT_FONT,
                                          "1",
                                          gbk::DIR_HORZ_HORZ,
                                          gbk::FRAME_NONE_TEXT,
                                          gbk::SPACING_NARROW_TEXT,
                                          gbk::LENGTH_AUTO_TEXT,
                                          "1"};
  return texts;
}

}  // namespace

// Under the table lock, a matching entry is reused only while its count is nonzero; the
// compare-exchange loop adds one unless a concurrent Release has already reached zero (a spurious
// failure just reloads refs). A dying entry is marked unlinked and erased here, so its Release
// skips the erase, which would otherwise match a newer entry with equal texts and remove that one.
// A new entry starts at refs 1, owned by the returned pointer.
PageFormat::Entry* PageFormat::Intern(const Texts& texts) {
  const Key key{&texts, HashTexts(texts)};
  FormatTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  auto it = table.entries.find(key);
  if (it != table.entries.end()) {
    Entry* e = *it;
    unsigned refs = e->refs.load(std::memory_order_relaxed);
    while (refs != 0) {
      if (e->refs.compare_exchange_weak(refs, refs + 1, std::memory_order_relaxed)) return e;
    }
    // Its last user is releasing it right now: it leaves the table and a new set takes its place.
    e->unlinked = true;
    table.entries.erase(it);
  }
  // The unique_ptr frees the entry if ParseLabelFormat or the insert throws; ownership passes to
  // the caller only once the entry is in the table.
  auto fresh = std::make_unique<Entry>();
  for (size_t i = 0; i < texts.size(); ++i) fresh->texts[i] = texts[i];
  fresh->parsed = ParseLabelFormat(texts);
  fresh->hash = key.hash;
  table.entries.insert(fresh.get());
  return fresh.release();
}

// Only the holder that takes the count from 1 to 0 goes on; acq_rel makes every other holder's use
// happen before the delete. A null entry, as in a moved-from object, does nothing.
void PageFormat::Release(Entry* e) noexcept {
  if (e == nullptr || e->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  FormatTable& table = Table();
  {
    std::lock_guard<std::mutex> guard(table.lock);
    if (!e->unlinked) table.entries.erase(e);
  }
  delete e;
}

namespace {

// This static keeps one reference for the whole process, so the new-page entry is never released
// before exit and every default page shares it.
const PageFormat& NewPageFormat() {
  static const PageFormat format(NewPageTexts());
  return format;
}

}  // namespace

PageFormat::PageFormat() : PageFormat(NewPageFormat()) {}

// Used by Parsed when entry_ is null, as in a moved-from object.
const LabelFormat& PageFormat::DefaultParsed() { return NewPageFormat().Parsed(); }

PageFormat::PageFormat(const Texts& texts) : entry_(Intern(texts)) {}

// Index 0 gets column Font, up to index 6 for Repeat; the views point into page, which only needs
// to live for the call because Intern copies them.
PageFormat PageFormat::Of(const LabelPage& page) {
  Texts texts;
  for (int c = PageColumn::Font; c <= PageColumn::Repeat; ++c)
    texts[static_cast<size_t>(c - PageColumn::Font)] = page[c];
  return PageFormat(texts);
}

PageFormat::PageFormat(const PageFormat& other) noexcept : entry_(other.entry_) {
  if (entry_ != nullptr) entry_->refs.fetch_add(1, std::memory_order_relaxed);
}

PageFormat::PageFormat(PageFormat&& other) noexcept
    : entry_(std::exchange(other.entry_, nullptr)) {}

// The count is added before the old entry is released, so assigning an object to itself (or to a
// copy of itself) goes up then down and never reaches zero.
PageFormat& PageFormat::operator=(const PageFormat& other) noexcept {
  if (other.entry_ != nullptr) other.entry_->refs.fetch_add(1, std::memory_order_relaxed);
  Release(std::exchange(entry_, other.entry_));
  return *this;
}

// The old entry goes to other and is released when other is destroyed.
PageFormat& PageFormat::operator=(PageFormat&& other) noexcept {
  std::swap(entry_, other.entry_);
  return *this;
}

PageFormat::~PageFormat() { Release(entry_); }

const std::string& PageFormat::Empty() {
  static const std::string empty;
  return empty;
}

// The views point into this object's own entry, which *this keeps alive during Intern. For
// example, With(PageColumn::Rows, "2") replaces index Rows - Font and keeps the others; if the
// result equals an existing set, Intern returns that entry with one more reference.
PageFormat PageFormat::With(int column, std::string_view text) const {
  if (column < PageColumn::Font || column > PageColumn::Repeat) return *this;
  Texts texts;
  for (int c = PageColumn::Font; c <= PageColumn::Repeat; ++c) {
    texts[static_cast<size_t>(c - PageColumn::Font)] =
        c == column ? text : std::string_view((*this)[c]);
  }
  return PageFormat(texts);
}

// Entries whose count has reached zero but which Release has not yet erased are still counted.
size_t PageFormat::LiveCount() {
  FormatTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  return table.entries.size();
}

}  // namespace kelvora
