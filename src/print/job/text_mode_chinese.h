// Text mode prints with the printer's own fonts, which have no Chinese: a text job leaves every
// double-byte character out. Before such a job starts, the user is asked once, with the pages
// named, whether to print in graphic mode instead, to go on without the Chinese, or not to print.
#pragma once

#include <string>
#include <vector>

#include "document/page_store.h"
#include "document/print_settings.h"
#include "platform/prompt.h"

namespace kelvora {

// The rows a job with these settings prints (all pages, or the selected ones) whose content holds
// a character text mode leaves out, in order. None outside text mode.
std::vector<int> PagesWithChinese(const PageStore& pages, const PrintSettings& settings);

// The pages of `rows` by their numbers, runs joined: "第2、5-7页", "Pages 2, 5-7"; after a dozen
// runs the rest are counted.
std::string PageNumbersText(const std::vector<int>& rows);

// Asks the question when the job would leave Chinese out: Yes prints this job in graphic mode
// (`settings` changed), No in text mode without the Chinese (the job tells no more of it, page by
// page), Cancel prints nothing. False when the job must not start.
bool AskTextModeChinese(const PageStore& pages, PrintSettings& settings, Prompt& prompt);

}  // namespace kelvora
