// The format texts of a page (font, rows, direction, frame, spacing, length, repeat), kept once for
// all pages that have the same ones: most documents use a handful of formats for any number of
// pages, so a page costs its content and one pointer.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "document/label_format.h"
#include "document/label_page.h"

namespace kelvora {

inline constexpr int FORMAT_TEXT_COUNT = PageColumn::Repeat - PageColumn::Font + 1;

// A shared, unchangeable set of the seven format texts. Copies are cheap (a counted pointer);
// equal texts are the same set, made once and released with the last page that uses them. Safe
// to copy and drop on any thread.
class PageFormat {
 public:
  using Texts = std::array<std::string_view, FORMAT_TEXT_COUNT>;

  // The new-page values.
  PageFormat();
  // The texts in column order, PageColumn::Font first.
  explicit PageFormat(const Texts& texts);
  // Columns PageColumn::Font..PageColumn::Repeat of `page`.
  static PageFormat Of(const LabelPage& page);

  PageFormat(const PageFormat& other) noexcept;
  PageFormat(PageFormat&& other) noexcept;
  PageFormat& operator=(const PageFormat& other) noexcept;
  PageFormat& operator=(PageFormat&& other) noexcept;
  ~PageFormat();

  // A column from PageColumn::Font to PageColumn::Repeat; any other gives an empty text.
  const std::string& operator[](int column) const {
    if (entry_ == nullptr || column < PageColumn::Font || column > PageColumn::Repeat)
      return Empty();
    return entry_->texts[static_cast<size_t>(column - PageColumn::Font)];
  }
  // The texts read once, when the set was made: what every reader of the page goes by.
  const LabelFormat& Parsed() const { return entry_ != nullptr ? entry_->parsed : DefaultParsed(); }
  // The same texts with one column changed (a column outside the format changes nothing).
  PageFormat With(int column, std::string_view text) const;

  // Equal texts share one set, so this compares them all.
  friend bool operator==(const PageFormat& a, const PageFormat& b) { return a.entry_ == b.entry_; }

  // How many different sets exist in the process (for tests and measurements).
  static size_t LiveCount();

 private:
  // One shared set (defined here so that reading a text is inline).
  struct Entry {
    std::array<std::string, FORMAT_TEXT_COUNT> texts;
    LabelFormat parsed;
    size_t hash = 0;
    std::atomic<unsigned> refs{1};
    bool unlinked = false;  // taken out of the table while dying; guarded by the table's lock
  };
  friend struct FormatTable;
  static const std::string& Empty();
  static const LabelFormat& DefaultParsed();
  explicit PageFormat(Entry* entry) noexcept : entry_(entry) {}
  static Entry* Intern(const Texts& texts);
  static void Release(Entry* entry) noexcept;

  Entry* entry_;
};

}  // namespace kelvora
