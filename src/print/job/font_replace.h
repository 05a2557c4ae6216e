// The font replacement dialog of text-mode printing: a page whose font is a screen font has no
// printer font, so the user picks one of the six for this page or for all such pages of the job.
// The widget only shows the list and the buttons; what its members hold afterwards is here.
#pragma once

#include <string>
#include <string_view>

#include "print/job/job_dialog.h"

namespace kelvora {

// Texts of the dialog (UTF-8, exactly as shown).

inline constexpr int FONT_REPLACE_ITEM_COUNT = 6;
inline constexpr int FONT_REPLACE_FIRST_ROW = 3;

// The list items in order: "2mm半角", "2mm全角", "3mm半角", "3mm全角", "6mm半角", "6mm全角"
// (UTF-8, always these: the command-line tool and the CUPS option name them so); nullptr outside
// 0..5.
const char* FontReplaceItem(int row);
// The item as the dialog shows it, in the current language; nullptr outside 0..5.
const char* FontReplaceItemText(int row);
// The row of an item text (UTF-8, as FontReplaceItem gives it), or -1.
int FindFontReplaceItem(std::string_view utf8);

// The dialog's members after it closed: the font text (GBK), replace-all, full width.
struct FontReplaceResult {
  std::string font;
  bool replaceAll = false;
  bool fullWidth = true;

  bool operator==(const FontReplaceResult&) const = default;
};

// A button reads the selected item, turns full width off for a half-width item and keeps the
// first 5 bytes ("3mm半角" becomes "3mm半"); closed any other way, the members keep their start
// values ("3mm全角", off, on).
FontReplaceResult FontReplaceOutcome(const FontReplaceAnswer& answer);

}  // namespace kelvora
