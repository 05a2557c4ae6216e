// The English window tests run inside one QApplication on the offscreen platform, in the language
// the program would choose here (the test runs them under an English locale).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "app/ui_language.h"
#include "platform/ini_profile.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const kelvora::IniProfile noSettings;
  if (kelvora::InstallUiLanguage(noSettings) != kelvora::Language::English) {
    std::fprintf(stderr, "the locale (%s) does not choose English\n",
                 std::string(kelvora::MessagesLocale()).c_str());
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
