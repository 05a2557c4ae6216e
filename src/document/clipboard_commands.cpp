#include "document/clipboard_commands.h"

#include <new>
#include <vector>

#include "document/clipboard_block.h"
#include "document/content_limit.h"
#include "document/history_step.h"
#include "document/out_of_memory.h"
#include "platform/messages.h"

namespace kelvora {
namespace {}  // namespace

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
  RunOrWarnOutOfMemory(doc_.GetPrompt(), [&] { CopySelectedPages(); });
}

void ClipboardCommands::OnEditCut() {
  if (!OnUpdateEditCut()) return;
  if (EditorHasFocus()) {
    editor_->Cut();
    return;
  }
  doc_.CloseEditor();
  RunOrWarnOutOfMemory(doc_.GetPrompt(), [&] {
    // Pages that did not reach the clipboard are kept: deleting them would lose them.
    if (!CopySelectedPages()) return;
    HistoryStep step(doc_, HistoryStepKind::Cut);
    PageStore& pages = doc_.Pages();
    const int first = pages.FirstSelected();
    const int removed = pages.DeleteSelected();
    pages.Repaint();
    pages.Renumber(removed > 0 ? first : 0);
    doc_.SetModified(true);
  });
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
        doc_.GetPrompt().Inform(Text(Msg::ClipboardBadFormat));
        return;
      }
      PasteBlock(*body);
    }
  } catch (const std::bad_alloc&) {
    WarnOutOfMemory(doc_.GetPrompt());
    return;
  }
  // Also when the clipboard held nothing to paste, as the command always did.
  doc_.SetModified(true);
}

void ClipboardCommands::PasteBlock(std::string_view body) {
  PageStore& pages = doc_.Pages();
  ClipboardFieldReader in(body);
  // A shortage of memory that ends the paste puts the pages back as they were, step and all.
  HistoryStep step(doc_, HistoryStepKind::Paste);

  // Everything the paste puts in is made first: a shortage of memory then leaves the pages as
  // they were.
  // The selected pages, overwritten field by field; an empty field ends the paste where it is
  // (the columns set before it stay set).
  std::vector<std::pair<int, PageRecord>> overwritten;
  // A content longer than a page may hold is cut, and the user told once the paste is over.
  bool cut = false;
  bool cutAdded = false;
  int last = -1;
  bool ended = false;
  for (int i = pages.FirstSelected(); i >= 0 && !ended; i = pages.NextSelected(i)) {
    LabelPage page = pages.Page(i);
    bool changed = false;
    for (int c = PageColumn::Content; c <= PageColumn::Repeat; ++c) {
      std::string field = in.Next();
      if (field.empty()) {
        ended = true;
        break;
      }
      if (c == PageColumn::Content) cut = CutContentToLimit(field) || cut;
      page[c] = std::move(field);
      changed = true;
    }
    if (changed) overwritten.emplace_back(i, PageRecord::Of(page));
    if (!ended) last = i;
  }
  // The pages left over, offered for inserting after the last overwritten page.
  std::vector<PageRecord> added;
  const bool offer = !ended && last >= 0 && in.Unread() >= 2;
  if (offer) {
    for (std::string first = in.Next(); !first.empty(); first = in.Next()) {
      LabelPage page;
      cutAdded = CutContentToLimit(first) || cutAdded;
      page[PageColumn::Content] = std::move(first);
      for (int c = PageColumn::Content + 1; c <= PageColumn::Repeat; ++c) page[c] = in.Next();
      added.push_back(PageRecord::Of(page));
    }
  }

  for (auto& [row, record] : overwritten) pages.SwapRecord(row, record);
  auto tell = [&](bool any) {
    if (any) doc_.GetPrompt().Warn(Text(Msg::ContentCut));
  };
  if (!offer) return tell(cut);
  try {
    if (doc_.GetPrompt().AskYesNo(Text(Msg::ClipboardInsertRest)) != MsgAnswer::Yes) {
      return tell(cut);
    }
    const int q = last + 1;
    const int n = static_cast<int>(added.size());
    pages.InsertRecords(q, std::move(added), false);
    pages.Renumber(q + n);
    tell(cut || cutAdded);
  } catch (const std::bad_alloc&) {
    // The overwritten pages get their old texts back.
    for (auto& [row, record] : overwritten) pages.SwapRecord(row, record);
    throw;
  }
}

}  // namespace kelvora
