// Where a window stood, kept in the profile between runs: taken back only where a screen shows it.
#pragma once

#include <QRect>
#include <optional>

#include "platform/profile_keys.h"

namespace kelvora {

// The rectangle of a remembered place when a screen shows enough of it to grab (a screen since
// taken away must not leave a window out of reach); nothing otherwise.
std::optional<QRect> ShownPlace(const WindowPlace& place);

WindowPlace PlaceOf(const QRect& r, bool maximized = false);

}  // namespace kelvora
