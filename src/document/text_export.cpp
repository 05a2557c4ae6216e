#include "document/text_export.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "document/out_of_memory.h"
#include "platform/atomic_file.h"
#include "platform/messages.h"

namespace kelvora {
namespace {

// A file the user may not write must not be replaced behind his back by a rename.
bool MayWrite(const std::string& path) {
  return ::access(path.c_str(), F_OK) != 0 ? errno == ENOENT : ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

std::string EncodeExportText(const PageStore& pages, bool selectedOnly, int* count) {
  std::string out;
  int n = 0;
  for (int i = 0; i < pages.Count(); ++i) {
    if (selectedOnly && !pages.IsSelected(i)) continue;
    out += pages.View(i)[PageColumn::Content];
    out += "\r\n";
    ++n;
  }
  if (count != nullptr) *count = n;
  return out;
}

int FindPageWithLineBreak(const PageStore& pages, bool selectedOnly) {
  for (int i = 0; i < pages.Count(); ++i) {
    if (selectedOnly && !pages.IsSelected(i)) continue;
    if (pages.View(i)[PageColumn::Content].find_first_of("\r\n") != std::string::npos) return i;
  }
  return -1;
}

int ExportPagesToFile(LabelDocument& doc, const std::string& path, bool selectedOnly) {
  // A line break would end the page's line early: the file would give more pages than it got.
  const int broken = FindPageWithLineBreak(doc.Pages(), selectedOnly);
  if (broken >= 0) {
    doc.GetPrompt().Warn(Format(Msg::ExportLineBreak, broken + 1));
    return -1;
  }
  int count = 0;
  std::string text;
  try {
    text = EncodeExportText(doc.Pages(), selectedOnly, &count);
  } catch (const std::bad_alloc&) {
    WarnOutOfMemory(doc.GetPrompt());
    return -1;
  }
  if (!MayWrite(path) || !WriteFileAtomically(path, text)) {
    doc.GetPrompt().Warn(Text(Msg::ExportWriteError));
    return -1;
  }
  if (count > 0) {
    char message[128];
    std::snprintf(message, sizeof message, Text(Msg::ExportDone), count);
    doc.GetPrompt().Inform(message);
  }
  return count;
}

void OnFileExport(LabelDocument& doc) {
  if (!OnUpdateFileExport(doc)) return;
  // The question takes the focus from an open editor, which commits first.
  doc.CloseEditor();
  Prompt& prompt = doc.GetPrompt();
  bool selectedOnly = false;
  if (doc.Pages().SelectedCount() > 0) {
    MsgAnswer a = prompt.Message({Text(Msg::ExportAskRange), Text(Msg::CaptionInfo),
                                  MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::No});
    if (a == MsgAnswer::Cancel) return;
    selectedOnly = a == MsgAnswer::Yes;
  }
  FileRequest request;
  request.save = true;
  request.filter = Text(Msg::ExportFilter);
  request.defaultExt = "txt";
  request.overwritePrompt = true;
  request.hideReadOnly = true;
  auto chosen = prompt.ChooseFile(request);
  // The path exactly as chosen: trimmed, it could name another file than the one chosen.
  if (!chosen || chosen->empty()) return;
  const std::string& path = *chosen;
  ExportPagesToFile(doc, path, selectedOnly);
}

}  // namespace kelvora
