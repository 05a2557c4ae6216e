#include "layout/page_layout.h"

#include "document/page_attributes.h"
#include "document/page_store.h"
#include "layout/attribute_number.h"
#include "layout/page_text.h"

namespace kelvora {

PageLayout MakePageLayout(const LabelPage& page, int printMode) {
  PageLayout l;
  l.m_nRows = ParseAttributeNumber(page[PAGECOL_ROWS], NUM_ROWS);
  l.m_strRow1 = page[PAGECOL_CONTENT];
  SplitPageRows(l.m_strRow1, l.m_strRow2, l.m_nRows, 0, false, TextRules{printMode, false},
                nullptr);
  l.m_font = ParseFontDescriptor(page[PAGECOL_FONT]);
  l.m_strFontText = page[PAGECOL_FONT];
  l.m_nDirection = ParseDirection(page[PAGECOL_DIRECTION]);
  l.m_nFrame = FrameCode(page[PAGECOL_FRAME]);
  l.m_nSpacing = SpacingCode(page[PAGECOL_SPACING]);
  l.m_length = ParseLengthSpec(page[PAGECOL_LENGTH]);
  l.m_nRepeat = ParseAttributeNumber(page[PAGECOL_REPEAT], NUM_COPIES);
  return l;
}

int CurrentPageRow(const PageStore& pages) {
  const int focused = pages.FocusedRow();
  if (focused >= 0 && pages.IsSelected(focused)) return focused;
  const int first = pages.FirstSelected();
  return first >= 0 ? first : focused;
}

}  // namespace kelvora
