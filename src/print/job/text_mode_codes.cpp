/*
 * Finds the printed pages that carry a code and acts on them according to the mode. In text mode,
 * AskBeforeTextJob uses PagesWithCodes to offer graphic mode once. In graphic mode,
 * GraphicCodeProblems checks each coded page against its label count and gathers the refusals into
 * one message.
 */
#include "print/job/text_mode_codes.h"

#include "document/page_number_list.h"
#include "layout/label_code.h"
#include "layout/page_text.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

// The rows a job of `settings` prints, in order.
template <typename F>
void ForEachPrintedRow(const PageStore& pages, const PrintSettings& settings, F&& take) {
  for (int row = 0; row < pages.Count(); ++row) {
    // With selectedOnly, only selected rows are taken, still in page order.
    if (settings.selectedOnly && !pages.IsSelected(row)) continue;
    take(row);
  }
}

}  // namespace

std::vector<int> PagesWithCodes(const PageStore& pages, const PrintSettings& settings) {
  std::vector<int> numbers;
  ForEachPrintedRow(pages, settings, [&](int row) {
    if (HasPageCode(pages.View(row)[PageColumn::Content], settings.printMode)) {
      numbers.push_back(row + 1);
    }
  });
  return numbers;
}

bool AskBeforeTextJob(const PageStore& pages, PrintSettings& settings, Prompt& prompt) {
  if (settings.printMode != PrintMode::Text) return true;
  const std::vector<int> coded = PagesWithCodes(pages, settings);
  if (coded.empty()) return true;
  // Any answer but Yes, a cancel too, keeps the job from starting, and `settings` stays in text
  // mode.
  if (prompt.AskYesNo(Format(Msg::CodeTextModeAsk, PageNumberList(coded).c_str())) !=
      MsgAnswer::Yes) {
    return false;
  }
  settings.printMode = PrintMode::Graphic;
  return true;
}

std::string TextModeCodesRefusal(const std::vector<int>& pages) {
  return Format(Msg::CodeTextModeRefused, PageNumberList(pages).c_str());
}

std::string GraphicCodeProblems(const PageStore& pages, const PrintSettings& settings) {
  std::string lines;
  int listed = 0;
  ForEachPrintedRow(pages, settings, [&](int row) {
    const PageRef page = pages.View(row);
    const std::string& content = page[PageColumn::Content];
    if (!HasPageCode(content, PrintMode::Graphic)) return;
    std::string first = content, second;
    // Splitting a copy of the content yields the page's label count, which CheckPageCode needs;
    // the split parts themselves are not used afterwards.
    const int labels = SplitPageRows(first, second, page.Format().rows, 0, false,
                                     TextRules{PrintMode::Graphic, false}, nullptr);
    const PageCodeCheck check = CheckPageCode(content, labels, PrintMode::Graphic);
    if (check.refusal.empty()) return;
    // A long list is cut short: the first pages tell the user what to mend.
    if (++listed > 20) return;
    if (!lines.empty()) lines += "\n";
    lines += Format(Msg::CodeRefusedOnPage, row + 1, check.refusal.c_str());
  });
  // With no refusal, the empty string comes back unwrapped.
  return lines.empty() ? lines : Format(Msg::CodeRefusedInList, lines.c_str());
}

}  // namespace kelvora
