#include "document/label_page.h"

#include "document/vocabulary.h"

namespace kelvora {
namespace {

constexpr const char* kDirections[DIRECTION_COUNT] = {gbk::DIR_HORZ_HORZ, gbk::DIR_VERT_VERT,
                                                      gbk::DIR_VERT_HORZ};
constexpr const char* kFrames[FRAME_COUNT] = {
    gbk::FRAME_NONE_TEXT,    gbk::FRAME_BOX_TEXT,          gbk::FRAME_ROUND_TEXT,
    gbk::FRAME_POINTED_TEXT, gbk::FRAME_LEFT_POINTED_TEXT, gbk::FRAME_RIGHT_POINTED_TEXT};
constexpr const char* kSpacings[SPACING_COUNT] = {gbk::SPACING_NARROW_TEXT,
                                                  gbk::SPACING_MEDIUM_TEXT, gbk::SPACING_WIDE_TEXT};

constexpr ColumnInfo kColumns[PAGECOL_COUNT] = {
    {Msg::ColumnNumber, 60},  {Msg::ColumnContent, 300},  {Msg::ColumnFont, 130},
    {Msg::ColumnRows, 45},    {Msg::ColumnDirection, 86}, {Msg::ColumnFrame, 80},
    {Msg::ColumnSpacing, 45}, {Msg::ColumnLength, 100},   {Msg::ColumnRepeat, 80},
};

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

LabelPage LabelPage::NewPage() {
  LabelPage p;
  p[PAGECOL_FONT] = gbk::DEFAULT_FONT;
  p[PAGECOL_ROWS] = "1";
  p[PAGECOL_DIRECTION] = gbk::DIR_HORZ_HORZ;
  p[PAGECOL_FRAME] = gbk::FRAME_NONE_TEXT;
  p[PAGECOL_SPACING] = gbk::SPACING_NARROW_TEXT;
  p[PAGECOL_LENGTH] = gbk::LENGTH_AUTO_TEXT;
  p[PAGECOL_REPEAT] = "1";
  return p;
}

const ColumnInfo& PageColumnInfo(int column) {
  return kColumns[(column >= 0 && column < PAGECOL_COUNT) ? column : 0];
}

const char* DirectionText(int code) { return TextOf(kDirections, code); }
const char* FrameText(int code) { return TextOf(kFrames, code); }
const char* SpacingText(int code) { return TextOf(kSpacings, code); }
const char* RowsText(int rows) { return rows == 2 ? "2" : "1"; }

int DirectionCode(std::string_view text) { return CodeOf(kDirections, text); }
int FrameCode(std::string_view text) { return CodeOf(kFrames, text); }
int SpacingCode(std::string_view text) { return CodeOf(kSpacings, text); }

std::string PageNumberText(int index) { return std::to_string(index + 1); }

}  // namespace kelvora
