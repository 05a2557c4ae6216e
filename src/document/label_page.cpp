#include "document/label_page.h"

#include "document/vocabulary.h"

namespace kelvora {
namespace {

constexpr ColumnInfo kColumns[PAGECOL_COUNT] = {
    {Msg::ColumnNumber, 60},  {Msg::ColumnContent, 300},  {Msg::ColumnFont, 130},
    {Msg::ColumnRows, 45},    {Msg::ColumnDirection, 86}, {Msg::ColumnFrame, 80},
    {Msg::ColumnSpacing, 45}, {Msg::ColumnLength, 100},   {Msg::ColumnRepeat, 80},
};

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

std::string PageNumberText(int index) { return std::to_string(index + 1); }

}  // namespace kelvora
