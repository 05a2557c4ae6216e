// One page of the document: nine GBK texts in column order, the columns and the values of a new
// page. The words of its attribute columns are in page_attributes.h.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "document/page_attributes.h"
#include "platform/messages.h"

namespace kelvora {

enum PageColumn : int {
  PAGECOL_NUMBER = 0,
  PAGECOL_CONTENT = 1,
  PAGECOL_FONT = 2,
  PAGECOL_ROWS = 3,
  PAGECOL_DIRECTION = 4,
  PAGECOL_FRAME = 5,
  PAGECOL_SPACING = 6,
  PAGECOL_LENGTH = 7,
  PAGECOL_REPEAT = 8,
};
inline constexpr int PAGECOL_COUNT = 9;

struct LabelPage {
  std::array<std::string, PAGECOL_COUNT> texts;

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
