#include "app/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace kelvora {

bool InstallUiLanguage(const QLocale& language) {
  static QPointer<QTranslator> installed;
  if (installed != nullptr) {
    QCoreApplication::removeTranslator(installed);
    delete installed.data();
  }
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (!qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt;
    return false;
  }
  QCoreApplication::installTranslator(qt);
  installed = qt;
  return true;
}

}  // namespace kelvora
