#include "qtplatform/qt_fonts.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

#include "qtplatform/qt_gbk.h"

namespace kelvora {
namespace {

// Qt's metrics overflow from about 18 000 pixels on (negative ascents); nothing a label or the
// screen shows comes near this size.
constexpr int kLargestPixelSize = 8192;

QFont BaseFont(const FontRequest& r, int pixelSize) {
  QFont f(GbkToQString(r.faceName));
  f.setPixelSize(pixelSize);
  f.setWeight(r.bold ? QFont::Bold : QFont::Normal);
  f.setItalic(r.italic);
  f.setUnderline(r.underline);
  f.setStrikeOut(r.strikeOut);
  f.setStyleHint(QFont::SansSerif);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
  f.setKerning(false);
  return f;
}

int FullHeight(const QFont& f) {
  const QFontMetrics fm(f);
  return fm.ascent() + fm.descent();
}

// The largest pixel size whose ascent + descent fits `cell`.
int CellPixelSize(QFont f, int cell) {
  const int full = FullHeight(f);  // f is `cell` pixels now
  int px = std::clamp(static_cast<int>(static_cast<long long>(cell) * cell / std::max(full, 1)), 1,
                      kLargestPixelSize);
  auto fits = [&f, cell](int size) {
    f.setPixelSize(size);
    return FullHeight(f) <= cell;
  };
  while (px > 1 && !fits(px)) --px;
  while (px < kLargestPixelSize && fits(px + 1)) ++px;
  return px;
}

int WidestPrintable(const QFont& f) {
  const QFontMetrics fm(f);
  int widest = 0;
  for (char16_t c = 0x21; c < 0x7F; ++c) widest = std::max(widest, fm.horizontalAdvance(QChar(c)));
  return widest;
}

// The horizontal scale (percent) that keeps every printable single-byte character within
// `width`; 100 when they already are.
int NarrowingStretch(QFont f, int width) {
  const int widest = WidestPrintable(f);
  if (widest <= width) return 100;
  int stretch = std::clamp(100 * width / std::max(widest, 1), 1, 100);
  f.setStretch(stretch);
  while (stretch > 1 && WidestPrintable(f) > width) f.setStretch(--stretch);
  return stretch;
}

struct CellFit {
  int pixelSize;
  int stretch;
};

// A fixed font's size and scale are searched once per face, style and cell.
CellFit FitCell(const FontRequest& r, int cell) {
  using Key = std::tuple<std::string, bool, bool, int, int>;
  static std::mutex mutex;
  static std::map<Key, CellFit> fits;
  const Key key{r.faceName, r.bold, r.italic, cell, r.cellWidth};
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = fits.find(key);
    if (it != fits.end()) return it->second;
  }
  CellFit fit{CellPixelSize(BaseFont(r, cell), cell), 100};
  if (r.cellWidth > 0) fit.stretch = NarrowingStretch(BaseFont(r, fit.pixelSize), r.cellWidth);
  std::lock_guard<std::mutex> lock(mutex);
  fits.emplace(key, fit);
  return fit;
}

}  // namespace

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
  const int size = static_cast<int>(std::clamp<long long>(
      std::llabs(static_cast<long long>(r.pixelHeight)), 1, kLargestPixelSize));
  if (!r.fillCell) return BaseFont(r, size);
  const CellFit fit = FitCell(r, size);
  QFont f = BaseFont(r, fit.pixelSize);
  if (fit.stretch != 100) f.setStretch(fit.stretch);
  return f;
}

QtFontMetrics::QtFontMetrics() { InstallFontSubstitutions(); }

TextExtent QtFontMetrics::Measure(const FontRequest& font, std::string_view gbk) {
  // A turned font measures like an unturned one, so the escapement plays no part.
  QFontMetrics fm(MakeQFont(font));
  return {fm.horizontalAdvance(GbkToQString(std::string(gbk))), fm.height()};
}

}  // namespace kelvora
