// A page's code form found in its content, as the content's escapes are read (the form itself is
// in document/code_form.h). What the code is made of and how it is drawn is in label_code.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "document/code_form.h"
#include "document/print_settings.h"

namespace kelvora {

// The code form of a content as written.
struct PageCode {
  CodeKind kind = CodeKind::DataMatrix;
  long module = CODE_MODULE_DEFAULT;
  std::string data;     // as written, escapes unexpanded
  bool before = false;  // the form is the content's first bytes
  size_t at = 0;        // the form in the content
  size_t length = 0;
  int forms = 1;  // code forms in the content: one may stand on a page
};

// The content's first code form, read as the print mode reads the content's escapes.
std::optional<PageCode> FindPageCode(std::string_view content, PrintMode printMode);
inline bool HasPageCode(std::string_view content, PrintMode printMode) {
  return FindPageCode(content, printMode).has_value();
}

}  // namespace kelvora
