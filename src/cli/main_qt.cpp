// kelvora-cli-qt: every command of kelvora-cli, those that draw included (Qt, offscreen).
// kelvora-cli runs it for the command lines that need drawing.
#include <csignal>
#include <iostream>

#include "cli/commands.h"
#include "platform/ini_profile.h"
#include "platform/language.h"
#include "platform/language_choice.h"

int main(int argc, char** argv) {
  // Output nobody reads any more (kelvora-cli ... | head) is dropped rather than ending the
  // process wherever it is: a print job must not stop halfway through a command. A command that
  // has nothing else to do stops when its output fails.
  std::signal(SIGPIPE, SIG_IGN);
  kelvora::Args args(argv + 1, argv + argc);
  // The locale's language, or the profile's Settings/Language; --lang in the arguments wins.
  kelvora::SetLanguage(kelvora::ChooseLanguage(kelvora::IniProfile(kelvora::DefaultProfilePath())));
  try {
    return kelvora::RunCli(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "kelvora-cli: " << e.what() << '\n';
    return 1;
  }
}
