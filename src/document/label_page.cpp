#include "document/label_page.h"

#include "document/vocabulary.h"

namespace kelvora {
namespace {

constexpr ColumnInfo kColumns[PAGECOL_COUNT] = {
    {Msg::ColumnNumber},  {Msg::ColumnContent},   {Msg::ColumnFont},
    {Msg::ColumnRows},    {Msg::ColumnDirection}, {Msg::ColumnFrame},
    {Msg::ColumnSpacing}, {Msg::ColumnLength},    {Msg::ColumnRepeat},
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
