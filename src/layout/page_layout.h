// A page's texts parsed for drawing: what the preview window receives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/label_page.h"
#include "layout/font_descriptor.h"
#include "layout/label_code.h"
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
  std::optional<LabelCode> m_code;  // the code of copy 0, when the page carries one that prints
};

PageLayout MakePageLayout(const LabelPage& page, int printMode);

// The page the preview shows for a notification: mode -1 the row under the pointer
// (`pointerRow`, -1 for none), -2 the neighbour of the first selected page in the direction of
// the key (up when `keyUp`), otherwise the first selected page. -1: show nothing (no page is
// selected); `pointerRow` -1 with mode -1 gives -2: an empty page.
class PageStore;
int ChoosePreviewRow(const PageStore& pages, int mode, bool keyUp, int pointerRow);

}  // namespace kelvora
