/*
 * Finds the printed pages whose content holds bytes text mode drops. It then asks the user, naming
 * those pages by their 1-based numbers, whether to switch the job to graphic mode, go on without
 * the Chinese, or cancel. PagesWithChinese feeds both the question and PageNumbersText.
 */
#include "print/job/text_mode_chinese.h"

#include "document/page_number_list.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

// Every byte from 0x81 up starts a double-byte character, which SendTextContent drops with the
// byte after it: an escape takes only ASCII bytes, so no such byte is ever part of one.
bool HoldsChinese(std::string_view content) {
  for (const char c : content) {
    if (static_cast<unsigned char>(c) >= 0x81) return true;
  }
  return false;
}

}  // namespace

std::vector<int> PagesWithChinese(const PageStore& pages, const PrintSettings& settings) {
  std::vector<int> rows;
  // In graphic mode no page is listed and no question follows.
  if (settings.printMode != PrintMode::Text) return rows;
  auto check = [&](int row) {
    if (HoldsChinese(pages.View(row)[PageColumn::Content])) rows.push_back(row);
  };
  if (settings.selectedOnly) {
    for (int r = pages.FirstSelected(); r >= 0; r = pages.NextSelected(r)) check(r);
  } else {
    for (int r = 0; r < pages.Count(); ++r) check(r);
  }
  return rows;
}

std::string PageNumbersText(const std::vector<int>& rows) {
  std::vector<int> numbers(rows.size());
  // Rows are 0-based and page numbers 1-based: rows 1 and 4 become pages 2 and 5.
  for (size_t i = 0; i < rows.size(); ++i) numbers[i] = rows[i] + 1;
  return Format(Msg::PageList, PageNumberList(numbers).c_str());
}

bool AskTextModeChinese(const PageStore& pages, PrintSettings& settings, Prompt& prompt) {
  const std::vector<int> rows = PagesWithChinese(pages, settings);
  if (rows.empty()) return true;
  MessageRequest ask;
  ask.text = Format(Msg::ChineseAskGraphic, PageNumbersText(rows).c_str());
  ask.caption = Text(Msg::CaptionInfo);
  ask.icon = MsgIcon::Question;
  ask.buttons = MsgButtons::YesNoCancel;
  ask.defaultButton = MsgAnswer::Yes;
  ask.yesText = Text(Msg::ChineseButtonGraphic);
  ask.noText = Text(Msg::ChineseButtonWithout);
  switch (prompt.Message(ask)) {
    case MsgAnswer::Yes:
      settings.printMode = PrintMode::Graphic;
      return true;
    case MsgAnswer::No:
      settings.withoutChinese = true;
      return true;
    // Cancel, or any other answer, leaves `settings` as it was and keeps the job from starting.
    default:
      return false;
  }
}

}  // namespace kelvora
