#include "document/document_files.h"

#include <unistd.h>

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

DocumentFiles::DocumentFiles(LabelDocument& doc) : doc_(doc) { recent_.Load(doc_.Profile()); }

bool DocumentFiles::AskSaveModified(bool force) {
  if (!doc_.IsModified() && !force) return true;
  switch (doc_.GetPrompt().AskYesNoCancel(Text(Msg::AskSaveChanges))) {
    case MsgAnswer::Cancel:
      return false;
    case MsgAnswer::Yes:
      // An untitled document goes to "未命名.lab" in the working folder.
      if (!WriteLabelFile(doc_, path_)) return false;
      doc_.SetModified(false);
      return true;
    default:
      return true;
  }
}

void DocumentFiles::SetPath(const std::string& path) {
  path_ = path;
  doc_.Hooks().TitleChanged(Title());
}

void DocumentFiles::TakeOpened(std::string path, RecentFileList recent) {
  path_ = std::move(path);
  recent_ = std::move(recent);
  doc_.StartHistory();
  doc_.Hooks().TitleChanged(Title());
  doc_.Pages().Repaint();
  doc_.Hooks().RecentFilesChanged();
}

void DocumentFiles::OnFileNew() {
  if (!AskSaveModified()) return;
  doc_.CloseEditor();
  doc_.Pages().Clear();
  SetPath(Text(Msg::UntitledName));
  doc_.StartHistory();
  doc_.Pages().Repaint();
  recent_.Add(path_);
  doc_.Hooks().RecentFilesChanged();
  doc_.Hooks().OpenPrintSetup();
}

void DocumentFiles::OnFileOpen() {
  if (!AskSaveModified()) return;
  auto chosen = doc_.GetPrompt().ChooseFile(LabFileRequest(false, path_));
  // The path exactly as chosen: a name may begin or end with a blank.
  if (!chosen || chosen->empty()) return;
  OpenDocumentFile(*chosen);
}

bool DocumentFiles::OpenDocumentFile(const std::string& path) {
  doc_.CloseEditor();
  bool opened = false;
  RunOrWarnOutOfMemory(doc_.GetPrompt(), [&] {
    // The new path and list are made before the pages change: a shortage of memory while reading
    // leaves the old document whole.
    std::string newPath = path;
    RecentFileList newRecent = recent_;
    newRecent.Add(path);
    if (ReadLabelFile(doc_, path, false) == 0) return;
    TakeOpened(std::move(newPath), std::move(newRecent));
    opened = true;
  });
  return opened;
}

void DocumentFiles::OnFileSave() {
  if (!OnUpdateFileSave()) return;
  if (EndsWith(path_, Text(Msg::UntitledName))) {
    OnFileSaveAs();
    return;
  }
  if (WriteLabelFile(doc_, path_)) doc_.SetModified(false);
}

void DocumentFiles::OnFileSaveAs() {
  if (!OnUpdateFileSaveAs()) return;
  auto chosen = doc_.GetPrompt().ChooseFile(LabFileRequest(true, path_));
  // Exactly the file the chooser asked about: "a.lab " trimmed would replace "a.lab", which the
  // chooser never asked to overwrite.
  if (!chosen || chosen->empty()) return;
  const std::string& path = *chosen;
  if (!WriteLabelFile(doc_, path)) return;
  doc_.SetModified(false);
  SetPath(path);
  recent_.Add(path);
  doc_.Hooks().RecentFilesChanged();
}

bool DocumentFiles::CanCloseFrame() {
  if (!doc_.IsModified()) return true;
  switch (doc_.GetPrompt().AskYesNoCancel(Text(Msg::AskSaveChanges))) {
    case MsgAnswer::Cancel:
      return false;
    case MsgAnswer::Yes: {
      bool ok = WriteLabelFile(doc_, path_);
      recent_.Add(path_);
      doc_.Hooks().RecentFilesChanged();
      if (ok) doc_.SetModified(false);
      return ok;
    }
    default:
      return true;
  }
}

void DocumentFiles::SaveRecentFiles() { recent_.Save(doc_.Profile()); }

// The entry is taken from the list in memory, the one the menu shows: what the user clicks is
// what opens, even when the profile holds an older list.
void DocumentFiles::OnOpenRecentFile(int n) {
  if (!OnUpdateRecentFile(n)) return;
  RunOrWarnOutOfMemory(doc_.GetPrompt(), [&] {
    const std::string path = recent_.Entry(n);
    if (!CanOpenForReading(path)) {
      doc_.GetPrompt().Inform(Text(Msg::FileNotFound));
      return;
    }
    bool force = false;
    if (doc_.Hooks().IsEditorOpen()) {
      // Text typed into the text box counts as a change even before it reaches the page.
      force = doc_.Hooks().IsTextEditorOpen();
      doc_.Hooks().CloseEditor(true);
    }
    if (!AskSaveModified(force)) return;
    // The new path and list are made before the pages change (see OpenDocumentFile).
    const std::vector<std::string> before = recent_.Entries();
    std::string newPath = path;
    RecentFileList newRecent = recent_;
    newRecent.Add(path);
    if (ReadLabelFile(doc_, path, false) == 0) return;
    TakeOpened(std::move(newPath), std::move(newRecent));
    if (n >= 2) {
      // Entries 1..n in their new order reach the profile at once.
      doc_.Profile().WriteString(PROFILE_RECENT, RecentFileKey(1), recent_.Entry(1));
      for (int k = 2; k <= n; ++k) {
        std::string former = static_cast<size_t>(k - 2) < before.size() ? before[k - 2] : "";
        doc_.Profile().WriteString(PROFILE_RECENT, RecentFileKey(k), former);
      }
    }
  });
}

}  // namespace kelvora
