// One page of the document: nine GBK texts in column order, their vocabularies and the values of
// a new page.
#pragma once

#include <array>
#include <string>
#include <string_view>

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

enum Direction : int { DIR_HORIZONTAL = 0, DIR_VERTICAL = 1, DIR_VERT_HORZ = 2 };
enum Frame : int {
  FRAME_NONE = 0,
  FRAME_SQUARE = 1,
  FRAME_ROUND = 2,
  FRAME_POINTED = 3,
  FRAME_LEFT_POINTED = 4,
  FRAME_RIGHT_POINTED = 5,
};
enum Spacing : int { SPACING_NARROW = 0, SPACING_MEDIUM = 1, SPACING_WIDE = 2 };

inline constexpr int DIRECTION_COUNT = 3;
inline constexpr int FRAME_COUNT = 6;
inline constexpr int SPACING_COUNT = 3;

struct LabelPage {
  std::array<std::string, PAGECOL_COUNT> texts;

  std::string& operator[](int column) { return texts[static_cast<size_t>(column)]; }
  const std::string& operator[](int column) const { return texts[static_cast<size_t>(column)]; }

  // A page with the new-page values; the number column stays empty.
  static LabelPage NewPage();
};

// Column header (its text in the catalogue) and width in pixels, as the list shows them.
struct ColumnInfo {
  Msg header;
  int width;
};
const ColumnInfo& PageColumnInfo(int column);

// Vocabulary texts (GBK) by code; a code outside the table gives the text of code 0.
const char* DirectionText(int code);
const char* FrameText(int code);
const char* SpacingText(int code);
// "1" or "2"; any other value gives "1".
const char* RowsText(int rows);

// Exact byte comparison with the vocabulary; no match gives 0. Callers trim when they must.
int DirectionCode(std::string_view text);
int FrameCode(std::string_view text);
int SpacingCode(std::string_view text);

// The text of the number column of the page at position `index` (from 0).
std::string PageNumberText(int index);

}  // namespace kelvora
