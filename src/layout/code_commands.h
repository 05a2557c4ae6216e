// Format → Code...: the code of the selected pages, put in, changed or taken off. The dialog
// belongs to the window; what it opens with and what its choice does to the pages are here.
#pragma once

#include <string>

#include "document/code_form.h"
#include "document/label_document.h"
#include "document/print_settings.h"
#include "layout/char_metrics.h"
#include "layout/label_code.h"

namespace kelvora {

struct CodeChoice {
  bool remove = false;  // take the code off
  CodeKind kind = CodeKind::DataMatrix;
  int module = CODE_MODULE_DEFAULT;
  std::string data;          // GBK page text, its sequence escapes kept
  bool dataFromText = true;  // each page's code carries that page's own text
  bool before = false;       // the code stands before the text
};

// What the dialog opens with for a page of `content`: its code, or a new one carrying its text.
CodeChoice CodeChoiceFor(const std::string& content, PrintMode printMode);

// The text of `content` as a code's data: its rows joined by a blank, its code left out, its
// escapes as written (a sequence counts in the code as in the text).
std::string CodeDataOfText(const std::string& content, PrintMode printMode);

// `content` with the choice: its code replaced, put in or taken off.
std::string ContentWithCodeChoice(const std::string& content, const CodeChoice& choice,
                                  PrintMode printMode);

// The code a page of `content` would carry on its first label with the choice, or why none.
MadeCode CodeOfChoice(const std::string& content, const CodeChoice& choice, PrintMode printMode);

// Writes the choice into the selected pages, in list order, as one step. A page that would not
// fit with it is told (its number and why) and ends the command; the pages before it keep their
// change. True when all were changed.
bool SetSelectedCode(LabelDocument& doc, CharMetricsSource& metrics, const CodeChoice& choice);

}  // namespace kelvora
