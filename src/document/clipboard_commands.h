// Cut, Copy and Paste of whole pages through the clipboard. While the in-place text editor has
// the focus the three commands act on the editor's text instead.
#pragma once

#include "document/label_document.h"
#include "platform/clipboard.h"

namespace kelvora {

// The in-place text editor as the clipboard commands see it; the window fills it in.
class EditorClipboardHook {
 public:
  virtual ~EditorClipboardHook() = default;
  virtual bool HasFocus() const = 0;
  virtual bool HasSelection() const = 0;  // a non-empty text selection
  virtual void Cut() = 0;
  virtual void Copy() = 0;
  virtual void Paste() = 0;
};

class ClipboardCommands {
 public:
  ClipboardCommands(LabelDocument& doc, Clipboard& clipboard) : doc_(doc), clipboard_(clipboard) {}

  void SetEditorHook(EditorClipboardHook* hook) { editor_ = hook; }

  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();

  bool OnUpdateEditCut() const { return OnUpdateEditCopy(); }
  bool OnUpdateEditCopy() const;
  bool OnUpdateEditPaste() const;

 private:
  bool EditorHasFocus() const { return editor_ != nullptr && editor_->HasFocus(); }
  // Places the selected pages on the clipboard; false when they did not get there.
  bool CopySelectedPages();
  void PasteBlock(std::string_view body);

  LabelDocument& doc_;
  Clipboard& clipboard_;
  EditorClipboardHook* editor_ = nullptr;
};

}  // namespace kelvora
