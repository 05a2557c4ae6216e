/*
 * Maps each attribute column's words to their enum codes and back through three tables kept in
 * enum order. Writing falls back to a table's first word for a code out of range. Reading falls
 * back to code 0 for a text that matches no word. As a result, a direction, frame or spacing
 * always reads and writes to some value.
 */
#include "document/page_attributes.h"

#include <cstddef>

#include "document/vocabulary.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

// A word's position in each table is its enum value, so reordering a table changes what stored
// codes mean.
constexpr const char* kDirections[DIRECTION_COUNT] = {gbk::DIR_HORZ_HORZ, gbk::DIR_VERT_VERT,
                                                      gbk::DIR_VERT_HORZ};
constexpr const char* kFrames[FRAME_COUNT] = {
    gbk::FRAME_NONE_TEXT,    gbk::FRAME_BOX_TEXT,          gbk::FRAME_ROUND_TEXT,
    gbk::FRAME_POINTED_TEXT, gbk::FRAME_LEFT_POINTED_TEXT, gbk::FRAME_RIGHT_POINTED_TEXT};
constexpr const char* kSpacings[SPACING_COUNT] = {gbk::SPACING_NARROW_TEXT,
                                                  gbk::SPACING_MEDIUM_TEXT, gbk::SPACING_WIDE_TEXT};

template <size_t N>
const char* TextOf(const char* const (&table)[N], int code) {
  return (code >= 0 && code < static_cast<int>(N)) ? table[code] : table[0];
}

template <size_t N>
int CodeOf(const char* const (&table)[N], std::string_view text) {
  for (size_t i = 0; i < N; ++i) {
    // This is a whole-string byte comparison, so surrounding blanks prevent a match.
    if (text == table[i]) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace

const char* DirectionText(TextDirection d) { return TextOf(kDirections, static_cast<int>(d)); }
const char* FrameText(FrameShape f) { return TextOf(kFrames, static_cast<int>(f)); }
const char* SpacingText(CharSpacing s) { return TextOf(kSpacings, static_cast<int>(s)); }
// Only 2 gives "2"; 0, 3 or any other rows value writes "1".
const char* RowsText(int rows) { return rows == 2 ? "2" : "1"; }

// The range check comes before the cast, so a stored code of 7 becomes Horizontal instead of an
// enum value with no name.
TextDirection DirectionOfCode(int code) {
  return code >= 0 && code < DIRECTION_COUNT ? static_cast<TextDirection>(code)
                                             : TextDirection::Horizontal;
}
FrameShape FrameOfCode(int code) {
  return code >= 0 && code < FRAME_COUNT ? static_cast<FrameShape>(code) : FrameShape::None;
}
CharSpacing SpacingOfCode(int code) {
  return code >= 0 && code < SPACING_COUNT ? static_cast<CharSpacing>(code) : CharSpacing::Narrow;
}

TextDirection DirectionOfText(std::string_view text) {
  return static_cast<TextDirection>(CodeOf(kDirections, text));
}
FrameShape FrameOfText(std::string_view text) {
  return static_cast<FrameShape>(CodeOf(kFrames, text));
}
CharSpacing SpacingOfText(std::string_view text) {
  return static_cast<CharSpacing>(CodeOf(kSpacings, text));
}

// Trims before matching, since CodeOf would reject a padded word.
TextDirection ParseDirection(std::string_view text) { return DirectionOfText(TrimView(text)); }

int SpacingGap(CharSpacing spacing) {
  switch (spacing) {
    case CharSpacing::Medium:
      return 5;
    case CharSpacing::Wide:
      return 10;
    case CharSpacing::Narrow:
      break;
  }
  return 0;
}

}  // namespace kelvora
