// One page of the document: nine GBK texts in column order, the columns and the values of a new
// page. The words of its attribute columns are in page_attributes.h.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "document/page_attributes.h"
#include "platform/messages.h"

namespace kelvora {

// The columns index a page's texts and the page list's columns alike, so they stay ints, named
// in a scope of their own.
namespace PageColumn {
enum : int {
  Number = 0,
  Content = 1,
  Font = 2,
  Rows = 3,
  Direction = 4,
  Frame = 5,
  Spacing = 6,
  Length = 7,
  Repeat = 8,
};
}  // namespace PageColumn
inline constexpr int PAGE_COLUMN_COUNT = 9;

struct LabelPage {
  std::array<std::string, PAGE_COLUMN_COUNT> texts;

  std::string& operator[](int column) { return texts[static_cast<size_t>(column)]; }
  const std::string& operator[](int column) const { return texts[static_cast<size_t>(column)]; }

  // A page with the new-page values; the number column stays empty.
  static LabelPage NewPage();

  bool operator==(const LabelPage&) const = default;
};

// Column header (its text in the catalogue). The list sizes each column to its header and its
// widest value in the language shown.
struct ColumnInfo {
  Msg header;
};
const ColumnInfo& PageColumnInfo(int column);

// The text of the number column of the page at position `index` (from 0).
std::string PageNumberText(int index);

}  // namespace kelvora
