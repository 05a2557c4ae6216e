// Reading a page's nine texts without copying them, wherever the page is kept: a LabelPage of its
// own, or a row of the page store. Functions that only read a page take a `const PageRef&`, so
// they accept both.
#pragma once

#include <optional>
#include <string>

#include "document/label_page.h"
#include "document/page_format.h"

namespace kelvora {

class PageRef {
 public:
  // A view of `page`, which must outlive it.
  PageRef(const LabelPage& page) : page_(&page) {}  // NOLINT: implicit on purpose
  // A row of the store: its position (for the number), content and format. Valid until the row
  // changes.
  PageRef(int row, const std::string& content, const PageFormat& format)
      : content_(&content), format_(&format), row_(row) {}

  // The text of a column; a column outside 0..8 gives an empty text.
  const std::string& operator[](int column) const {
    if (format_ != nullptr) {
      if (column >= PageColumn::Font) return (*format_)[column];  // empty beyond PageColumn::Repeat
      if (column == PageColumn::Content) return *content_;
      if (column == PageColumn::Number) {
        if (number_.empty()) number_ = PageNumberText(row_);
        return number_;
      }
      return Empty();
    }
    if (column < 0 || column >= PAGE_COLUMN_COUNT) return Empty();
    return (*page_)[column];
  }

  // The page's format, read once: a row of the store keeps it with its texts; a page of its own
  // is read when first asked.
  const LabelFormat& Format() const {
    if (format_ != nullptr) return format_->Parsed();
    if (!parsed_) parsed_ = ParseLabelFormat(*page_);
    return *parsed_;
  }

  // A copy with all nine texts.
  LabelPage ToPage() const {
    LabelPage p;
    for (int c = 0; c < PAGE_COLUMN_COUNT; ++c) p[c] = (*this)[c];
    return p;
  }
  operator LabelPage() const { return ToPage(); }  // NOLINT: implicit on purpose

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }

  const LabelPage* page_ = nullptr;
  const std::string* content_ = nullptr;
  const PageFormat* format_ = nullptr;
  int row_ = 0;
  mutable std::string number_;  // made when first asked for
  mutable std::optional<LabelFormat> parsed_;
};

}  // namespace kelvora
