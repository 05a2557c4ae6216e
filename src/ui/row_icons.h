// The 36 row icons of the page list: rows as a red digit, direction as the background colour
// (the digit turned for the vertical ones), frame as a blue outline of its shape.
#pragma once

#include <QPixmap>
#include <string>
#include <vector>

#include "document/label_format.h"

namespace kelvora {

// frame + 6 × direction + 18 × (rows − 1) of the page's format, as the preview reads it.
int RowIconIndex(const LabelFormat& format);

// The 36 icons of 16 × 16 pixels, in index order (drawn once).
const std::vector<QPixmap>& RowIcons();

// The mark before the content of a page that carries a code: a small square code, 12 × 12.
const QPixmap& CodeMarkIcon();

}  // namespace kelvora
