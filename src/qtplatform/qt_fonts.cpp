#include "qtplatform/qt_fonts.h"

#include <QFontMetrics>
#include <QStringList>

#include <cstdlib>

#include "qtplatform/qt_gbk.h"

namespace kelvora {

void InstallFontSubstitutions() {
  static const bool done = [] {
    // Metric twins first; a bare system may map "Impact" to a symbol font otherwise.
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    QFont::insertSubstitutions("Impact", {"Liberation Sans Narrow", "DejaVu Sans Condensed",
                                          "Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
    return true;
  }();
  (void)done;
}

QFont MakeQFont(const FontRequest& r) {
  InstallFontSubstitutions();
  QFont f(GbkToQString(r.faceName));
  f.setPixelSize(std::max(1, std::abs(r.pixelHeight)));
  f.setWeight(r.bold ? QFont::Bold : QFont::Normal);
  f.setItalic(r.italic);
  f.setUnderline(r.underline);
  f.setStrikeOut(r.strikeOut);
  f.setStyleHint(QFont::SansSerif);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
  f.setKerning(false);
  return f;
}

QtFontMetrics::QtFontMetrics() { InstallFontSubstitutions(); }

TextExtent QtFontMetrics::Measure(const FontRequest& font, std::string_view gbk) {
  // A turned font measures like an unturned one, so the escapement plays no part.
  QFontMetrics fm(MakeQFont(font));
  return {fm.horizontalAdvance(GbkToQString(std::string(gbk))), fm.height()};
}

}  // namespace kelvora
