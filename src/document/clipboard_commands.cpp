#include "document/clipboard_commands.h"

#include <new>
#include <vector>

#include "document/clipboard_block.h"

namespace kelvora {
namespace {

constexpr char kBadFormat[] = "剪切板上数据格式错误！";
constexpr char kNoMemory[] = "申请不到系统运行所需的内存！";
constexpr char kInsertRest[] = "剪切板上页面数大于选中的页面数，插入多出的页面吗?";

}  // namespace

bool ClipboardCommands::OnUpdateEditCopy() const {
  if (doc_.Pages().SelectedCount() == 0) return false;
  return !EditorHasFocus() || editor_->HasSelection();
}

bool ClipboardCommands::OnUpdateEditPaste() const {
  return doc_.Pages().SelectedCount() > 0 && clipboard_.OffersText();
}

bool ClipboardCommands::CopySelectedPages() {
  const PageStore& pages = doc_.Pages();
  return clipboard_.PutPages(EncodeClipboardBlock(pages), ClipboardPlainText(pages));
}

void ClipboardCommands::OnEditCopy() {
  if (!OnUpdateEditCopy()) return;
  if (EditorHasFocus()) {
    editor_->Copy();
    return;
  }
  doc_.CloseEditor();
  CopySelectedPages();
}

void ClipboardCommands::OnEditCut() {
  if (!OnUpdateEditCut()) return;
  if (EditorHasFocus()) {
    editor_->Cut();
    return;
  }
  doc_.CloseEditor();
  // Pages that did not reach the clipboard are kept: deleting them would lose them.
  if (!CopySelectedPages()) return;
  PageStore& pages = doc_.Pages();
  const int first = pages.FirstSelected();
  const int removed = pages.DeleteSelected();
  pages.Repaint();
  pages.Renumber(removed > 0 ? first : 0);
  doc_.SetModified(true);
}

void ClipboardCommands::OnEditPaste() {
  if (!OnUpdateEditPaste()) return;
  if (EditorHasFocus()) {
    editor_->Paste();
    return;
  }
  doc_.CloseEditor();
  try {
    std::optional<std::string> data = clipboard_.GetPages();
    if (data) {
      std::optional<std::string_view> body = ClipboardBlockBody(*data);
      if (!body) {
        doc_.GetPrompt().Inform(kBadFormat);
        return;
      }
      PasteBlock(*body);
    }
  } catch (const std::bad_alloc&) {
    doc_.GetPrompt().Warn(kNoMemory);
    return;
  }
  // Also when the clipboard held nothing to paste, as the command always did.
  doc_.SetModified(true);
}

void ClipboardCommands::PasteBlock(std::string_view body) {
  PageStore& pages = doc_.Pages();
  ClipboardFieldReader in(body);

  // Overwrite the selected pages, field by field; an empty field ends the paste where it is.
  int last = -1;
  for (int i = pages.FirstSelected(); i >= 0; i = pages.NextSelected(i)) {
    for (int c = PAGECOL_CONTENT; c <= PAGECOL_REPEAT; ++c) {
      std::string field = in.Next();
      if (field.empty()) return;
      pages.SetText(i, c, std::move(field));
    }
    last = i;
  }
  if (last < 0 || in.Unread() < 2) return;
  if (doc_.GetPrompt().AskYesNo(kInsertRest) != MsgAnswer::Yes) return;

  // The pages left over go in after the last overwritten page, unselected.
  const int q = last + 1;
  std::vector<LabelPage> added;
  for (std::string first = in.Next(); !first.empty(); first = in.Next()) {
    LabelPage page;
    page[PAGECOL_NUMBER] = PageNumberText(q + static_cast<int>(added.size()));
    page[PAGECOL_CONTENT] = std::move(first);
    for (int c = PAGECOL_CONTENT + 1; c <= PAGECOL_REPEAT; ++c) page[c] = in.Next();
    added.push_back(std::move(page));
  }
  const int n = static_cast<int>(added.size());
  pages.InsertPages(q, std::move(added), false);
  pages.Renumber(q + n);
}

}  // namespace kelvora
