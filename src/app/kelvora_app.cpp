#include "app/kelvora_app.h"

#include <QApplication>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>

#include "app/main_frame.h"
#include "app/ui_language.h"
#include "document/label_document.h"
#include "platform/ini_profile.h"
#include "qtplatform/qt_fonts.h"
#include "ui/qt_prompt.h"

namespace kelvora {

StartOptions ParseStartOptions(const QStringList& arguments) {
  StartOptions o;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    const QString word = a.mid(1);
    if ((a.startsWith('/') || a.startsWith('-')) &&
        (word.compare("Embedding", Qt::CaseInsensitive) == 0 ||
         word.compare("Automation", Qt::CaseInsensitive) == 0)) {
      o.splash = false;
    } else if (!a.startsWith('-') && o.fileToOpen.isEmpty()) {
      o.fileToOpen = a;
    }
  }
  return o;
}

int CKelvoraApp::Run(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Kelvora");
  InstallFontSubstitutions();
  const StartOptions options = ParseStartOptions(QApplication::arguments());

  // The document outlives the window that shows it. The profile also tells the language, which
  // is in place before the first text is made.
  IniProfile profile(DefaultProfilePath());
  InstallUiLanguage(profile);
  // A profile left alone is said once: here, and in the status bar until another message.
  if (!profile.Problem().empty()) std::fprintf(stderr, "%s\n", profile.Problem().c_str());
  QtPrompt prompt;
  LabelDocument document(prompt, profile);
  CMainFrame frame(document, options.splash);
  prompt.SetOwner(&frame);
  if (!profile.Problem().empty()) {
    frame.statusBar()->showMessage(QString::fromStdString(profile.Problem()));
  }
  frame.show();
  frame.repaint();
  if (!options.fileToOpen.isEmpty()) {
    document.OpenDocumentFile(options.fileToOpen.toStdString());
    frame.UpdateActions();
  }
  QTimer::singleShot(0, &frame, [&frame] { frame.ShowSplash(); });
  return app.exec();
}

}  // namespace kelvora
