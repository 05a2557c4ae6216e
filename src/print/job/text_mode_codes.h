// Codes and the two print modes. Text mode prints with the printer's own fonts, which draw no
// code: before a text job the pages that carry one are named once and graphic mode is offered
// instead (the one question a text job asks about pages it cannot print as written). A graphic
// job checks every label's code before it sends anything.
#pragma once

#include <string>
#include <vector>

#include "document/page_store.h"
#include "document/print_settings.h"
#include "platform/prompt.h"

namespace kelvora {

// The numbers (from 1) of the pages a job of `settings` prints (all, or the selected) that carry
// a code, read as `settings`' print mode reads them.
std::vector<int> PagesWithCodes(const PageStore& pages, const PrintSettings& settings);

// Before a job: in text mode with pages that carry codes, asks once, naming them, whether to
// print in graphic mode instead. Yes: `settings` turns to graphic mode and the job may go on;
// No: false, nothing is to be printed. Otherwise true without a question.
bool AskBeforeTextJob(const PageStore& pages, PrintSettings& settings, Prompt& prompt);

// The refusal of a text job that reached its start with codes on these pages (UTF-8).
std::string TextModeCodesRefusal(const std::vector<int>& pages);

// The pages a graphic job prints whose codes cannot be printed on every label, each line naming
// the page and the reason (UTF-8); empty when every code prints.
std::string GraphicCodeProblems(const PageStore& pages, const PrintSettings& settings);

}  // namespace kelvora
