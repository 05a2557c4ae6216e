/*
 * Holds the column headers, the texts of a new page and the page-number text.
 */
#include "document/label_page.h"

#include "document/vocabulary.h"

namespace kelvora {
namespace {

// Indexed by PageColumn, so the headers must stay in its order.
constexpr ColumnInfo kColumns[PAGE_COLUMN_COUNT] = {
    {Msg::ColumnNumber},  {Msg::ColumnContent},   {Msg::ColumnFont},
    {Msg::ColumnRows},    {Msg::ColumnDirection}, {Msg::ColumnFrame},
    {Msg::ColumnSpacing}, {Msg::ColumnLength},    {Msg::ColumnRepeat},
};

}  // namespace

LabelPage LabelPage::NewPage() {
  LabelPage p;
  p[PageColumn::Font] = gbk::DEFAULT_FONT;
  p[PageColumn::Rows] = "1";
  p[PageColumn::Direction] = gbk::DIR_HORZ_HORZ;
  p[PageColumn::Frame] = gbk::FRAME_NONE_TEXT;
  p[PageColumn::Spacing] = gbk::SPACING_NARROW_TEXT;
  p[PageColumn::Length] = gbk::LENGTH_AUTO_TEXT;
  p[PageColumn::Repeat] = "1";
  return p;
}

const ColumnInfo& PageColumnInfo(int column) {
  // Any column outside the table gets the number column's header instead of reading past the end.
  return kColumns[(column >= 0 && column < PAGE_COLUMN_COUNT) ? column : 0];
}

// Numbers count from 1, so index 0 gives "1".
std::string PageNumberText(int index) { return std::to_string(index + 1); }

}  // namespace kelvora
