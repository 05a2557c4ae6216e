// New, Open, Save, Save As, closing and the recent files.
#include <unistd.h>

#include "document/label_document.h"
#include "document/open_label_file.h"
#include "document/out_of_memory.h"
#include "platform/messages.h"
#include "platform/profile_keys.h"
#include "platform/regular_file.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

FileRequest LabFileRequest(bool save, const std::string& initialName) {
  FileRequest r;
  r.save = save;
  r.filter = Text(Msg::LabFilter);
  r.defaultExt = "lab";
  r.initialName = initialName;
  r.overwritePrompt = save;
  r.hideReadOnly = true;
  return r;
}

bool CanOpenForReading(const std::string& path) {
  const int fd = OpenRegularFile(path);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

}  // namespace

void LabelDocument::OnFileNew() {
  if (!AskSaveModified()) return;
  CloseEditor();
  pages_.Clear();
  SetPath(Text(Msg::UntitledName));
  StartHistory();
  pages_.Repaint();
  recent_.Add(path_);
  hooks_->RecentFilesChanged();
  hooks_->OpenPrintSetup();
}

void LabelDocument::OnFileOpen() {
  if (!AskSaveModified()) return;
  auto chosen = prompt_.ChooseFile(LabFileRequest(false, path_));
  // The path exactly as chosen: a name may begin or end with a blank.
  if (!chosen || chosen->empty()) return;
  OpenDocumentFile(*chosen);
}

bool LabelDocument::OpenDocumentFile(const std::string& path) {
  CloseEditor();
  bool opened = false;
  RunOrWarnOutOfMemory(prompt_, [&] {
    // The new path and list are made before the pages change: a shortage of memory while reading
    // leaves the old document whole.
    std::string newPath = path;
    RecentFileList newRecent = recent_;
    newRecent.Add(path);
    if (ReadLabelFile(*this, path, false) == 0) return;
    path_ = std::move(newPath);
    recent_ = std::move(newRecent);
    StartHistory();
    opened = true;
    hooks_->TitleChanged(Title());
    pages_.Repaint();
    hooks_->RecentFilesChanged();
  });
  return opened;
}

void LabelDocument::OnFileSave() {
  if (!OnUpdateFileSave()) return;
  if (EndsWith(path_, Text(Msg::UntitledName))) {
    OnFileSaveAs();
    return;
  }
  if (WriteLabelFile(*this, path_)) MarkSaved();
}

void LabelDocument::OnFileSaveAs() {
  if (!OnUpdateFileSaveAs()) return;
  auto chosen = prompt_.ChooseFile(LabFileRequest(true, path_));
  // Exactly the file the chooser asked about: "a.lab " trimmed would replace "a.lab", which the
  // chooser never asked to overwrite.
  if (!chosen || chosen->empty()) return;
  const std::string& path = *chosen;
  if (!WriteLabelFile(*this, path)) return;
  MarkSaved();
  SetPath(path);
  recent_.Add(path);
  hooks_->RecentFilesChanged();
}

bool LabelDocument::CanCloseFrame() {
  if (!modified_) return true;
  switch (prompt_.AskYesNoCancel(Text(Msg::AskSaveChanges))) {
    case MsgAnswer::Cancel:
      return false;
    case MsgAnswer::Yes: {
      bool ok = WriteLabelFile(*this, path_);
      recent_.Add(path_);
      hooks_->RecentFilesChanged();
      if (ok) MarkSaved();
      return ok;
    }
    default:
      return true;
  }
}

void LabelDocument::SaveRecentFiles() { recent_.Save(profile_); }

// The entry is taken from the list in memory, the one the menu shows: what the user clicks is
// what opens, even when the profile holds an older list.
void LabelDocument::OnOpenRecentFile(int n) {
  if (!OnUpdateRecentFile(n)) return;
  RunOrWarnOutOfMemory(prompt_, [&] {
    const std::string path = recent_.Entry(n);
    if (!CanOpenForReading(path)) {
      prompt_.Inform(Text(Msg::FileNotFound));
      return;
    }
    bool force = false;
    if (hooks_->IsEditorOpen()) {
      // Text typed into the text box counts as a change even before it reaches the page.
      force = hooks_->IsTextEditorOpen();
      hooks_->CloseEditor(true);
    }
    if (!AskSaveModified(force)) return;
    // The new path and list are made before the pages change (see OpenDocumentFile).
    const std::vector<std::string> before = recent_.Entries();
    std::string newPath = path;
    RecentFileList newRecent = recent_;
    newRecent.Add(path);
    if (ReadLabelFile(*this, path, false) == 0) return;
    path_ = std::move(newPath);
    recent_ = std::move(newRecent);
    StartHistory();
    hooks_->TitleChanged(Title());
    pages_.Repaint();
    hooks_->RecentFilesChanged();
    if (n >= 2) {
      // Entries 1..n in their new order reach the profile at once.
      profile_.WriteString(PROFILE_RECENT, RecentFileKey(1), recent_.Entry(1));
      for (int k = 2; k <= n; ++k) {
        std::string former = static_cast<size_t>(k - 2) < before.size() ? before[k - 2] : "";
        profile_.WriteString(PROFILE_RECENT, RecentFileKey(k), former);
      }
    }
  });
}

}  // namespace kelvora
