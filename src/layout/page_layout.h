// A page's texts parsed for drawing: what the preview window receives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/font_descriptor.h"
#include "document/length_spec.h"
#include "document/page_attributes.h"
#include "document/page_ref.h"
#include "document/print_settings.h"
#include "layout/label_code.h"

namespace kelvora {

struct PageLayout {
  std::string row1;  // expanded for copy 0
  std::string row2;  // empty for a one-row page
  FontDescriptor font;
  int32_t rows = 1;
  TextDirection direction = TextDirection::Horizontal;
  FrameShape frame = FrameShape::None;
  CharSpacing spacing = CharSpacing::Narrow;
  LengthSpec length;
  int32_t repeat = 1;  // repeat column read as a copy count
  // Text mode prints without the double-byte characters: the rows hold what the printer prints,
  // and each place where characters were left out is marked by the character it stands before
  // (its index in the row; the row's length for its end). The number of characters left out.
  std::vector<int> droppedAt1;
  std::vector<int> droppedAt2;
  int32_t dropped = 0;
  std::optional<LabelCode> code;  // the code of copy 0, when the page carries one that prints
};

// The page's rows and its format as the page's LabelFormat reads it: the same reading as the fit
// check and both print paths.
PageLayout MakePageLayout(const PageRef& page, PrintMode printMode);

// The page the preview shows: the focused page (where the user is) while it is selected, else the
// first selected page, else the focused one; -1 when there is none. The window follows it after
// every change of the pages, the selection or the focus.
class PageStore;
int CurrentPageRow(const PageStore& pages);

}  // namespace kelvora
