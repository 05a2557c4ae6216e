// The words of the rows, direction, frame and spacing columns: their codes, their texts (GBK) and
// the values the layout takes from them. The one home of this vocabulary.
#pragma once

#include <string_view>

namespace kelvora {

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

// The direction of a page as the layout reads it: the text trimmed first; no match gives
// DIR_HORIZONTAL.
int ParseDirection(std::string_view text);

// Space added between neighbouring characters, tenths of a millimetre: 0, 5, 10.
int SpacingGap(int spacing);

}  // namespace kelvora
