/*
 * Checks a remembered window place against the current screens and packs a rectangle back into a
 * WindowPlace.
 */
#include "ui/window_place.h"

#include <QGuiApplication>
#include <QScreen>

namespace kelvora {

std::optional<QRect> ShownPlace(const WindowPlace& place) {
  const QRect r(place.left, place.top, place.width, place.height);
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect seen = s->availableGeometry().intersected(r);
    // The 100 × 50 must be visible on one screen: a window at x 1900 and 400 wide on a 1920-wide
    // screen shows only 20 pixels there.
    if (seen.width() >= 100 && seen.height() >= 50) return r;
  }
  return std::nullopt;
}

WindowPlace PlaceOf(const QRect& r, bool maximized) {
  return {r.left(), r.top(), r.width(), r.height(), maximized};
}

}  // namespace kelvora
