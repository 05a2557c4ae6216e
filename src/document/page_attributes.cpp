#include "document/page_attributes.h"

#include <cstddef>

#include "document/vocabulary.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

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
    if (text == table[i]) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace

const char* DirectionText(int code) { return TextOf(kDirections, code); }
const char* FrameText(int code) { return TextOf(kFrames, code); }
const char* SpacingText(int code) { return TextOf(kSpacings, code); }
const char* RowsText(int rows) { return rows == 2 ? "2" : "1"; }

int DirectionCode(std::string_view text) { return CodeOf(kDirections, text); }
int FrameCode(std::string_view text) { return CodeOf(kFrames, text); }
int SpacingCode(std::string_view text) { return CodeOf(kSpacings, text); }

int ParseDirection(std::string_view text) { return DirectionCode(TrimView(text)); }

int SpacingGap(int spacing) {
  switch (spacing) {
    case SPACING_MEDIUM:
      return 5;
    case SPACING_WIDE:
      return 10;
    default:
      return 0;
  }
}

}  // namespace kelvora
