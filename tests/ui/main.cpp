// The window tests run inside one QApplication on the offscreen platform, with Qt's own texts in
// the window's language as the program has them.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/ui_language.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kelvora::InstallUiLanguage();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
