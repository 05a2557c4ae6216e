#include <csignal>

#include "app/kelvora_app.h"

int main(int argc, char** argv) {
  // A closed pipe (standard error read by a program that has quit, a print server gone) must be
  // an error the writer handles, never the end of the window with its pages.
  std::signal(SIGPIPE, SIG_IGN);
  return kelvora::KelvoraApp().Run(argc, argv);
}
