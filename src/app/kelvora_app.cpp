#include "app/kelvora_app.h"

#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <new>

#include "app/main_frame.h"
#include "app/ui_language.h"
#include "document/label_document.h"
#include "platform/ini_profile.h"
#include "platform/messages.h"
#include "qtplatform/qt_fonts.h"
#include "ui/qt_prompt.h"

namespace kelvora {
namespace {

// The last net under every command: a shortage of memory that a command did not handle ends that
// command with the program's message, never the program and the document with it.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      QMessageBox::warning(activeWindow(), QString::fromUtf8(Text(Msg::CaptionInfo)),
                           QString::fromUtf8(Text(Msg::NoMemory)));
      return false;
    }
  }
};

}  // namespace

StartOptions ParseStartOptions(const std::vector<std::string>& arguments) {
  StartOptions o;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const QString word = QString::fromStdString(a.substr(a.empty() ? 0 : 1));
    if (!a.empty() && (a[0] == '/' || a[0] == '-') &&
        (word.compare("Embedding", Qt::CaseInsensitive) == 0 ||
         word.compare("Automation", Qt::CaseInsensitive) == 0)) {
      o.splash = false;
    } else if (!a.empty() && a[0] != '-' && o.fileToOpen.empty()) {
      o.fileToOpen = a;
    }
  }
  return o;
}

int KelvoraApp::Run(int argc, char** argv) {
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName("Kelvora");
  InstallFontSubstitutions();
  // Qt has taken its own options out of argv; the rest are read as bytes, not as text.
  const StartOptions options = ParseStartOptions(std::vector<std::string>(argv, argv + argc));

  // The document outlives the window that shows it. The profile also tells the language, which
  // is in place before the first text is made.
  IniProfile profile(DefaultProfilePath());
  InstallUiLanguage(profile);
  // A profile left alone is said once: here, and in the status bar until another message.
  if (!profile.Problem().empty()) std::fprintf(stderr, "%s\n", profile.Problem().c_str());
  QtPrompt prompt;
  LabelDocument document(prompt, profile);
  MainFrame frame(document, options.splash);
  prompt.SetOwner(&frame);
  if (!profile.Problem().empty()) {
    frame.statusBar()->showMessage(QString::fromStdString(profile.Problem()));
  }
  frame.show();
  frame.repaint();
  if (!options.fileToOpen.empty()) {
    frame.View().Files().OpenDocumentFile(options.fileToOpen);
    frame.UpdateActions();
  }
  QTimer::singleShot(0, &frame, [&frame] { frame.ShowSplash(); });
  return app.exec();
}

}  // namespace kelvora
