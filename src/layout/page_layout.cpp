#include "layout/page_layout.h"

#include "document/page_attributes.h"
#include "document/page_store.h"
#include "document/print_settings.h"
#include "layout/page_text.h"

namespace kelvora {

namespace {

// In text mode no byte from 0x81 up reaches an expanded row but through this mark: a lead byte and
// the one after it are what the printer leaves out, and a printer character (\V) shows as
// another byte. Neither an escape nor a row break can take the mark as one of its bytes.
constexpr char kDroppedMark = '\x81';
constexpr char kMarkEnd = '\x01';

// Each double-byte character (lead byte and the byte after it) becomes the mark, as the text
// stream leaves them out: read byte by byte, escapes and all, the rest stays as the printer reads
// it.
std::string MarkDroppedChars(std::string_view content, int& dropped) {
  std::string out;
  out.reserve(content.size());
  for (size_t i = 0; i < content.size();) {
    if (static_cast<unsigned char>(content[i]) >= 0x81) {
      // The control byte after the mark keeps it a character of its own, never the lead byte of
      // a pair with the next byte; expanding the row drops it.
      out.push_back(kDroppedMark);
      out.push_back(kMarkEnd);
      ++dropped;
      i += 2;
    } else {
      out.push_back(content[i]);
      ++i;
    }
  }
  return out;
}

// Takes the marks out of an expanded row, noting where each run of them stood.
void TakeMarks(std::string& row, std::vector<int>& at) {
  std::string kept;
  kept.reserve(row.size());
  for (const char c : row) {
    if (c != kDroppedMark) {
      kept.push_back(c);
    } else if (at.empty() || at.back() != static_cast<int>(kept.size())) {
      at.push_back(static_cast<int>(kept.size()));
    }
  }
  row = std::move(kept);
}

}  // namespace

PageLayout MakePageLayout(const PageRef& page, PrintMode printMode) {
  const LabelFormat& f = page.Format();
  PageLayout l;
  l.rows = f.rows;
  const bool text = printMode != PrintMode::Graphic;
  l.row1 =
      text ? MarkDroppedChars(page[PageColumn::Content], l.dropped) : page[PageColumn::Content];
  SplitPageRows(l.row1, l.row2, l.rows, 0, false, TextRules{printMode, false}, nullptr);
  if (l.dropped > 0) {
    TakeMarks(l.row1, l.droppedAt1);
    TakeMarks(l.row2, l.droppedAt2);
  }
  l.font = f.font.descriptor;
  l.direction = f.direction;
  l.frame = f.frame;
  l.spacing = f.spacing;
  l.length = f.length;
  l.repeat = f.repeat;
  if (const std::optional<PageCode> code = FindPageCode(page[PageColumn::Content], printMode)) {
    l.code = MakeLabelCode(*code, 0).code;
  }
  return l;
}

int CurrentPageRow(const PageStore& pages) {
  const int focused = pages.FocusedRow();
  if (focused >= 0 && pages.IsSelected(focused)) return focused;
  const int first = pages.FirstSelected();
  return first >= 0 ? first : focused;
}

}  // namespace kelvora
