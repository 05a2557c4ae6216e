#include <iostream>

#include "backend/backend.h"
#include "platform/ini_profile.h"
#include "platform/language.h"
#include "platform/language_choice.h"

int main(int argc, char** argv) {
  // CUPS gives a backend the job's language in LANG; the backend has no profile of its own.
  kelvora::SetLanguage(kelvora::ChooseLanguage(kelvora::IniProfile()));
  try {
    return kelvora::ExitStatus(kelvora::RunBackend(argc, argv, std::cout, std::cerr));
  } catch (const std::exception& e) {
    std::cerr << "ERROR: " << e.what() << std::endl;
    return kelvora::ExitStatus(kelvora::BackendExit::Failed);
  }
}
