#include "layout/page_layout.h"

#include <algorithm>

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
  if (const std::optional<PageCode> code = FindPageCode(page[PAGECOL_CONTENT], printMode)) {
    l.m_code = MakeLabelCode(*code, 0).code;
  }
  return l;
}

int ChoosePreviewRow(const PageStore& pages, int mode, bool keyUp, int pointerRow) {
  const int first = pages.FirstSelected();
  if (first < 0) return -1;
  if (mode == -1) return pointerRow >= 0 && pointerRow < pages.Count() ? pointerRow : -2;
  if (mode == -2) return std::clamp(keyUp ? first - 1 : first + 1, 0, pages.Count() - 1);
  return first;
}

}  // namespace kelvora
