// kelvora-cli: starts without the GUI libraries (a few milliseconds, not the tens the dynamic
// loader takes for Qt and its seventy libraries) and runs the commands that need no drawing; a
// command line that draws (render, stream, print, a screen font's measure, pictures) becomes
// kelvora-cli-qt in the same process, so its signals, status and output are the tool's.
#include <limits.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/ini_profile.h"
#include "platform/language.h"
#include "platform/language_choice.h"

namespace {

// Beside this program (the build tree), else in the library folder of its prefix
// (/usr/bin/kelvora-cli and /usr/lib/kelvora/kelvora-cli-qt).
std::vector<std::string> FullToolPlaces() {
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string folder(self, static_cast<size_t>(n));
  folder.erase(folder.find_last_of('/'));
  return {folder + "/kelvora-cli-qt", folder + "/../lib/kelvora/kelvora-cli-qt"};
}

}  // namespace

int main(int argc, char** argv) {
  // Output nobody reads any more (kelvora-cli ... | head) is dropped rather than ending the
  // process wherever it is; a command that has nothing else to do stops when its output fails.
  std::signal(SIGPIPE, SIG_IGN);
  kelvora::Args args(argv + 1, argv + argc);
  // The locale's language, or the profile's Settings/Language; --lang in the arguments wins.
  kelvora::SetLanguage(kelvora::ChooseLanguage(kelvora::IniProfile(kelvora::DefaultProfilePath())));
  int status = 1;
  try {
    status = kelvora::RunLightCli(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "kelvora-cli: " << e.what() << '\n';
    return 1;
  }
  if (status != kelvora::CLI_NEEDS_DRAWING) return status;
  std::cout.flush();
  std::cerr.flush();
  const std::vector<std::string> places = FullToolPlaces();
  for (const std::string& place : places) ::execv(place.c_str(), argv);
  std::cerr << "kelvora-cli: this command draws, and kelvora-cli-qt, which does, is missing";
  for (const std::string& place : places) std::cerr << "\n  " << place;
  std::cerr << '\n';
  return 1;
}
