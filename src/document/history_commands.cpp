// Undo and redo: the way back from a change of the pages, and forward again.
#include "document/label_document.h"
#include "document/out_of_memory.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

std::string MenuText(const char* verb, const std::string& name) {
  return name.empty() ? std::string(verb) : std::string(verb) + " " + name;
}

}  // namespace

std::string LabelDocument::UndoName() const {
  return history_.CanUndo() ? HistoryStepName(history_.UndoKind()) : "";
}

std::string LabelDocument::RedoName() const {
  return history_.CanRedo() ? HistoryStepName(history_.RedoKind()) : "";
}

std::string LabelDocument::UndoText() const { return MenuText(Text(Msg::UndoVerb), UndoName()); }
std::string LabelDocument::RedoText() const { return MenuText(Text(Msg::RedoVerb), RedoName()); }

void LabelDocument::OnEditUndo() {
  if (!OnUpdateEditUndo()) return;
  // What was typed becomes a step of its own, and it is the one undone.
  CloseEditor();
  UndoOrRedo(true);
}

void LabelDocument::OnEditRedo() {
  if (!OnUpdateEditRedo()) return;
  // A change committed now leaves nothing to redo, as any new change does.
  CloseEditor();
  UndoOrRedo(false);
}

void LabelDocument::UndoOrRedo(bool undo) {
  if (!(undo ? history_.CanUndo() : history_.CanRedo())) return;
  if (!(undo ? history_.Undo() : history_.Redo())) {
    WarnOutOfMemory(prompt_);  // nothing has changed
    return;
  }
  modified_ = !history_.AtSavedPoint();
  pages_.EnsureVisible(pages_.FocusedRow() >= 0 ? pages_.FocusedRow() : pages_.FirstSelected());
  pages_.Repaint();
}

}  // namespace kelvora
