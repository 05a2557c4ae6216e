/*
 * Converts between GBK bytes and QString by way of UTF-8; loss is found by converting back and
 * comparing.
 */
#include "qtplatform/qt_gbk.h"

#include "platform/gbk.h"

namespace kelvora {

QString GbkToQString(const std::string& gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }

std::string QStringToGbk(const QString& text, bool* lost) {
  const std::string utf8 = text.toStdString();
  std::string gbk = Utf8ToGbk(utf8);
  if (lost != nullptr) *lost = GbkToUtf8(gbk) != utf8;
  return gbk;
}

}  // namespace kelvora
