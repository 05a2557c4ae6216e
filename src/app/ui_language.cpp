#include "app/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "platform/ini_profile.h"
#include "platform/language_choice.h"

namespace kelvora {
namespace {

// The translators installed for the language in use.
QList<QPointer<QTranslator>>& Installed() {
  static QList<QPointer<QTranslator>> installed;
  return installed;
}

bool Load(const QLocale& locale, const QString& name, const QString& folder) {
  auto* t = new QTranslator(QCoreApplication::instance());
  if (!t->load(locale, name, QStringLiteral("_"), folder)) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  Installed().append(t);
  return true;
}

}  // namespace

bool InstallUiLanguage(Language language) {
  for (const QPointer<QTranslator>& t : Installed()) {
    if (t == nullptr) continue;
    QCoreApplication::removeTranslator(t);
    delete t.data();
  }
  Installed().clear();
  SetLanguage(language);
  if (language == Language::English) {
    // The program's texts; Qt's own are English already.
    return Load(QLocale(QLocale::English), QStringLiteral("kelvora"), QStringLiteral(":/i18n"));
  }
  // The program's texts are Chinese as written; Qt's own come from Qt's translations.
  return Load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Language InstallUiLanguage(const IniProfile& profile) {
  const Language language = ChooseLanguage(profile);
  InstallUiLanguage(language);
  return language;
}

}  // namespace kelvora
