// What the page list shows for a stored cell. The stored words of the format columns ("水平/水平",
// "方框", "居中,30", "…,3mm全") are the file's vocabulary and stay Chinese in the document, the
// project file, the clipboard block and exported text; only their display follows the language.
// Page contents are the user's text and are shown as they are.
#pragma once

#include <string>

namespace kelvora {

// The cell as shown in the current language, GBK like the stored text: the stored text itself
// in Chinese, or with its vocabulary words in English ("Horizontal", "Square", "Center,30",
// "…,3mm full"). Text that is not a vocabulary word stays as it is.
std::string ShownCellText(int column, const std::string& stored);

}  // namespace kelvora
