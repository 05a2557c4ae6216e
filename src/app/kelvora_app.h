// The application: the profile, the command line, the main window.
#pragma once

#include <QStringList>

namespace kelvora {

struct StartOptions {
  bool splash = true;     // off with /Embedding, -Embedding, /Automation or -Automation
  QString fileToOpen;     // a label project file named on the command line
};

StartOptions ParseStartOptions(const QStringList& arguments);

class CKelvoraApp {
 public:
  int Run(int argc, char** argv);
};

}  // namespace kelvora
