// The words of the rows, direction, frame and spacing columns: their codes, their texts (GBK) and
// the values the layout takes from them. The one home of this vocabulary.
#pragma once

#include <string_view>

namespace kelvora {

// The values of the direction, frame and spacing columns. The numbers are the codes a project
// file stores.
enum class TextDirection : int { Horizontal = 0, Vertical = 1, VerticalHorizontal = 2 };
enum class FrameShape : int {
  None = 0,
  Square = 1,
  Round = 2,
  Pointed = 3,
  LeftPointed = 4,
  RightPointed = 5,
};
enum class CharSpacing : int { Narrow = 0, Medium = 1, Wide = 2 };

inline constexpr int DIRECTION_COUNT = 3;
inline constexpr int FRAME_COUNT = 6;
inline constexpr int SPACING_COUNT = 3;

// Vocabulary texts (GBK).
const char* DirectionText(TextDirection direction);
const char* FrameText(FrameShape frame);
const char* SpacingText(CharSpacing spacing);
// "1" or "2"; any other value gives "1".
const char* RowsText(int rows);

// The value of a stored code; a code outside the table gives the first value.
TextDirection DirectionOfCode(int code);
FrameShape FrameOfCode(int code);
CharSpacing SpacingOfCode(int code);

// Exact byte comparison with the vocabulary; no match gives the first value. Callers trim when
// they must.
TextDirection DirectionOfText(std::string_view text);
FrameShape FrameOfText(std::string_view text);
CharSpacing SpacingOfText(std::string_view text);

// The direction of a page as the layout reads it: the text trimmed first; no match gives
// horizontal.
TextDirection ParseDirection(std::string_view text);

// Space added between neighbouring characters, tenths of a millimetre: 0, 5, 10.
int SpacingGap(CharSpacing spacing);

}  // namespace kelvora
