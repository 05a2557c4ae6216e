// Sets the language texts are taken in for one test and puts the one before back.
#pragma once

#include "platform/language.h"

namespace kelvora {

class ScopedLanguage {
 public:
  explicit ScopedLanguage(Language language) : before_(CurrentLanguage()) { SetLanguage(language); }
  ~ScopedLanguage() { SetLanguage(before_); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  Language before_;
};

}  // namespace kelvora
