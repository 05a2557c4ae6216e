// Page texts (GBK bytes) to and from QString, at the edges where Qt shows or takes them.
#pragma once

#include <QString>
#include <string>

namespace kelvora {

QString GbkToQString(const std::string& gbk);
// Characters GBK cannot hold become "?"; `lost` (if given) tells whether that happened.
std::string QStringToGbk(const QString& text, bool* lost = nullptr);

}  // namespace kelvora
