// The application: the profile, the command line, the main window.
#pragma once

#include <string>
#include <vector>

namespace kelvora {

struct StartOptions {
  bool splash = true;      // off with /Embedding, -Embedding, /Automation or -Automation
  std::string fileToOpen;  // a label project file named on the command line, its bytes as given
};

// The arguments as the system gave them (program name first): a file name is taken byte for
// byte, so that a name that is not UTF-8 opens as well.
StartOptions ParseStartOptions(const std::vector<std::string>& arguments);

class KelvoraApp {
 public:
  int Run(int argc, char** argv);
};

}  // namespace kelvora
