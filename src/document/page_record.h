// A page as the store keeps it: its content and its shared format. The number is the page's
// position, so it is not kept.
#pragma once

#include <string>

#include "document/label_page.h"
#include "document/page_format.h"

namespace kelvora {

struct PageRecord {
  std::string content;
  PageFormat format;

  static PageRecord Of(const LabelPage& page) {
    return {page[PageColumn::Content], PageFormat::Of(page)};
  }
};

}  // namespace kelvora
