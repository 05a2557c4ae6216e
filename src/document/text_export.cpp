#include "document/text_export.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/atomic_file.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

constexpr char kAskRange[] =
    "           请选择导出页面内容范围。\n[是]导出选中的页面内容，[否]导出全部页面内容。";
constexpr char kWriteError[] = "打开导出文件时出错！\n请查看该文件是否正在被使用。";
constexpr char kDone[] = "导出完毕！共导出%d个页面数据。";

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
    out += pages.View(i)[PAGECOL_CONTENT];
    out += "\r\n";
    ++n;
  }
  if (count != nullptr) *count = n;
  return out;
}

int ExportPagesToFile(LabelDocument& doc, const std::string& path, bool selectedOnly) {
  int count = 0;
  const std::string text = EncodeExportText(doc.Pages(), selectedOnly, &count);
  if (!MayWrite(path) || !WriteFileAtomically(path, text)) {
    doc.GetPrompt().Warn(kWriteError);
    return -1;
  }
  if (count > 0) {
    char message[128];
    std::snprintf(message, sizeof message, kDone, count);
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
    MsgAnswer a = prompt.Message(
        {kAskRange, CAPTION_INFO, MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::No});
    if (a == MsgAnswer::Cancel) return;
    selectedOnly = a == MsgAnswer::Yes;
  }
  FileRequest request;
  request.save = true;
  request.filter = EXPORT_FILTER;
  request.defaultExt = "txt";
  request.overwritePrompt = true;
  request.hideReadOnly = true;
  auto chosen = prompt.ChooseFile(request);
  if (!chosen) return;
  const std::string path = Trim(*chosen);
  if (path.empty()) return;
  ExportPagesToFile(doc, path, selectedOnly);
}

}  // namespace kelvora
