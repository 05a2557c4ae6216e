/*
 * Maps the six list rows of the font replacement dialog to their message texts, and turns the
 * dialog's closing answer into the font, replace-all and full-width members.
 */
#include "print/job/font_replace.h"

#include <algorithm>

#include "document/vocabulary.h"
#include "platform/gbk.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

constexpr Msg kItems[FONT_REPLACE_ITEM_COUNT] = {Msg::FontItem2mmHalf, Msg::FontItem2mmFull,
                                                 Msg::FontItem3mmHalf, Msg::FontItem3mmFull,
                                                 Msg::FontItem6mmHalf, Msg::FontItem6mmFull};

}  // namespace

const char* FontReplaceItem(int row) {
  // Always the Chinese text, whatever the current language, so the row's name stays fixed for
  // outside users.
  return row >= 0 && row < FONT_REPLACE_ITEM_COUNT ? Text(kItems[row], Language::Chinese) : nullptr;
}

const char* FontReplaceItemText(int row) {
  return row >= 0 && row < FONT_REPLACE_ITEM_COUNT ? Text(kItems[row]) : nullptr;
}

int FindFontReplaceItem(std::string_view utf8) {
  for (int row = 0; row < FONT_REPLACE_ITEM_COUNT; ++row) {
    // Matches only the Chinese texts, so a name shown in another language finds no row.
    if (utf8 == FontReplaceItem(row)) return row;
  }
  return -1;
}

FontReplaceResult FontReplaceOutcome(const FontReplaceAnswer& answer) {
  FontReplaceResult r;
  r.font = std::string(gbk::FIXED_3MM_FULL) + gbk::WIDTH_WORD;
  if (answer.button == FontReplaceButton::Closed) return r;
  r.replaceAll = answer.button == FontReplaceButton::ReplaceAll;
  // A list without a selection leaves the text as it was.
  if (const char* item = FontReplaceItem(answer.item)) r.font = Utf8ToGbk(item);
  if (r.font.find(gbk::HALF_WIDTH) != std::string::npos) r.fullWidth = false;
  // Five bytes are "Nmm" plus one two-byte GBK character; a Closed answer has already returned
  // above with the full default text.
  r.font.resize(std::min<size_t>(r.font.size(), 5));
  return r;
}

}  // namespace kelvora
