// A page's texts parsed for drawing: what the preview window receives.
#pragma once

#include <cstdint>
#include <string>

#include "document/label_page.h"
#include "layout/font_descriptor.h"
#include "layout/length_spec.h"

namespace kelvora {

struct PageLayout {
  std::string m_strRow1;  // expanded for copy 0
  std::string m_strRow2;  // empty for a one-row page
  FontDescriptor m_font;
  int32_t m_nRows = 1;
  int32_t m_nDirection = 0;
  int32_t m_nFrame = 0;
  int32_t m_nSpacing = 0;
  LengthSpec m_length;
  int32_t m_nRepeat = 1;  // repeat column read as a copy count
  std::string m_strFontText;  // the font column, for the fixed-font metrics
};

PageLayout MakePageLayout(const LabelPage& page, int printMode);

// The page the preview shows: the focused page (where the user is) while it is selected, else the
// first selected page, else the focused one; -1 when there is none. The window follows it after
// every change of the pages, the selection or the focus.
class PageStore;
int CurrentPageRow(const PageStore& pages);

}  // namespace kelvora
