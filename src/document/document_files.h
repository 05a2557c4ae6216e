// The document as a file: its path and the title that names it, the recent files, the question
// whether to save changes, and the commands New, Open, Save, Save As, a recent file and closing.
// The document itself (label_document.h) holds the pages, their history and the settings and
// knows nothing of files.
#pragma once

#include <string>

#include "document/label_document.h"
#include "document/recent_file_list.h"
#include "platform/messages.h"

namespace kelvora {

class DocumentFiles {
 public:
  // Reads the recent-file list from the document's profile. The document outlives this.
  explicit DocumentFiles(LabelDocument& doc);

  const std::string& Path() const { return path_; }
  std::string Title() const { return Text(Msg::TitlePrefix) + path_; }
  RecentFileList& Recent() { return recent_; }
  const RecentFileList& Recent() const { return recent_; }

  // false when the command must stop (Cancel, or the save failed).
  bool AskSaveModified(bool force = false);

  void OnFileNew();
  void OnFileOpen();
  // Reads `path` into the document as Open does after its dialog (no save question).
  bool OpenDocumentFile(const std::string& path);
  void OnFileSave();
  void OnFileSaveAs();
  // The main window's close request: true when it may close.
  bool CanCloseFrame();
  void OnOpenRecentFile(int n);
  // Writes the recent-file list to the profile (at exit).
  void SaveRecentFiles();

  // Enabling rules.
  bool OnUpdateFileSave() const { return !doc_.Pages().Empty(); }
  bool OnUpdateFileSaveAs() const { return !doc_.Pages().Empty(); }
  bool OnUpdateRecentFile(int n) const { return n >= 1 && n <= recent_.Count(); }

 private:
  void SetPath(const std::string& path);
  // An opened file is the document now: its path, the list with it on top, no way back.
  void TakeOpened(std::string path, RecentFileList recent);

  LabelDocument& doc_;
  RecentFileList recent_;
  std::string path_ = Text(Msg::UntitledName);
};

}  // namespace kelvora
