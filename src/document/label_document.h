// The document: its pages with their history, print settings, the material's picture and the
// modified flag, and the commands that restructure the pages. Its file, title and recent files
// are DocumentFiles' (document_files.h). The window calls these; every question and message goes
// through the prompt interface.
#pragma once

#include <string>

#include "document/page_history.h"
#include "document/page_store.h"
#include "document/print_settings.h"
#include "platform/ini_profile.h"
#include "platform/messages.h"
#include "platform/prompt.h"

namespace kelvora {

// The untitled document's name (UTF-8, as a native path in the working folder).

// What the window does for the document: the in-place editors, the settings dialog, the title.
class DocumentHooks {
 public:
  virtual ~DocumentHooks() = default;
  virtual bool IsEditorOpen() const { return false; }
  virtual bool IsTextEditorOpen() const { return false; }
  // Ends the open in-place editor. keepText false drops what was typed into the text editor.
  virtual void CloseEditor(bool /*keepText*/) {}
  virtual void OpenPrintSetup() {}
  virtual void TitleChanged(const std::string& /*title*/) {}
  virtual void RecentFilesChanged() {}
  // A beep of `hz` for `ms` (only asked for while the sound flag is on).
  virtual void Beep(int /*hz*/, int /*ms*/) {}
  // What Undo and Redo would do may have changed (their enabling and menu texts).
  virtual void HistoryChanged() {}
  // The current material's picture is another file now.
  virtual void MaterialPictureChanged(const std::string& /*path*/) {}
};

class LabelDocument {
 public:
  LabelDocument(Prompt& prompt, IniProfile& profile);

  void SetHooks(DocumentHooks* hooks) { hooks_ = hooks != nullptr ? hooks : &noHooks_; }

  PageStore& Pages() { return pages_; }
  const PageStore& Pages() const { return pages_; }
  // Every change of the pages is a step of it (see HistoryStep).
  PageHistory& History() { return history_; }
  const PageHistory& History() const { return history_; }
  PrintSettings& Settings() { return settings_; }
  const PrintSettings& Settings() const { return settings_; }
  Prompt& GetPrompt() { return prompt_; }
  IniProfile& Profile() { return profile_; }

  // Refused changes and overflowing previews beep while this is on ("Preview"/"Sound").
  bool SoundOn() const { return soundOn_; }
  void SetSoundOn(bool on) { soundOn_ = on; }
  // The refusal beep, when the sound flag is on.
  void BeepIfSoundOn() {
    if (soundOn_) hooks_->Beep(300, 200);
  }
  DocumentHooks& Hooks() { return *hooks_; }

  bool IsModified() const { return modified_; }
  // Clearing it says that the pages as they are now are the saved ones: undoing or redoing back
  // to them clears it again.
  void SetModified(bool modified) {
    modified_ = modified;
    if (!modified) history_.MarkSaved();
  }
  // New and Open: no way back to the pages before, and they are the saved ones.
  void StartHistory() {
    history_.Clear();
    SetModified(false);
  }

  // The path of the current material's picture (the "BkPicture" profile value of the material
  // in force when it was last taken); the preview shows it behind the page.
  const std::string& MaterialPicture() const { return materialPicture_; }
  // Takes `path` as the material's picture and tells the hooks when it is another one.
  void SetMaterialPicture(std::string path);
  // The picture of the material in force read again from the profile.
  void ReloadMaterialPicture();

  // Settings from a project file or the settings dialog: the diameter in tenths and the picture
  // always follow the material and diameter in force.
  void TakeOverMaterial(int material);
  void TakeOverDiameter(int diameter);
  void TakeOverPrintMode(PrintMode mode);

  // Shared steps.
  void CloseEditor(bool keepText = true);

  // Page commands.
  void OnInsertPage();
  void OnDeleteAllPages();
  void OnDeleteSelectedPages();
  void OnMovePageUp();
  void OnMovePageDown();
  // Enter on the last page when it is the first selected one: a page after it with its format
  // and an empty text, selected and focused. Returns its position, or -1 when nothing was added.
  int OnAppendPage();

  // Undo and redo of the last step; an open in-place editor is committed first (its change is
  // then the step undone).
  void OnEditUndo();
  void OnEditRedo();
  // The steps' names for the menu: "删除页面", or "" when there is none.
  std::string UndoName() const;
  std::string RedoName() const;
  // The menu texts: "撤销 删除页面", "重做 删除页面"; "撤销", "重做" when there is no step.
  std::string UndoText() const;
  std::string RedoText() const;

  // Enabling rules.
  bool OnUpdateEditUndo() const { return history_.CanUndo(); }
  bool OnUpdateEditRedo() const { return history_.CanRedo(); }
  bool OnUpdateDeleteAllPages() const { return !pages_.Empty(); }
  bool OnUpdateDeleteSelectedPages() const { return pages_.SelectedCount() > 0; }
  bool OnUpdateMovePageUp() const;
  bool OnUpdateMovePageDown() const;

 private:
  void MovePage(int from, int to);
  void UndoOrRedo(bool undo);

  Prompt& prompt_;
  IniProfile& profile_;
  DocumentHooks noHooks_;
  DocumentHooks* hooks_ = &noHooks_;
  PageStore pages_;
  PageHistory history_{pages_};
  PrintSettings settings_;
  std::string materialPicture_;
  bool modified_ = false;
  bool soundOn_ = true;
};

}  // namespace kelvora
