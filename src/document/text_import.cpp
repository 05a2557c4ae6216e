#include "document/text_import.h"

#include <cstdio>
#include <limits>
#include <new>
#include <optional>

#include "document/label_file.h"
#include "platform/gbk.h"
#include "platform/regular_file.h"
#include "platform/text_util.h"
#include "platform/utf8.h"

namespace kelvora {
namespace {

constexpr char kReadError[] = "打开导入文件时出错。\n请查看该文件是否正在被使用。";
constexpr char kDone[] = "导入完毕！共导入%d个页面数据。";
constexpr char kNoMemory[] = "申请不到系统运行所需的内存！";

bool HasHighByte(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace

std::string ImportTextToGbk(std::string bytes) {
  if (HasUtf8Bom(bytes)) return Utf8ToGbk(std::string_view(bytes).substr(3));
  if (HasHighByte(bytes) && IsValidUtf8(bytes)) return Utf8ToGbk(bytes);
  return bytes;
}

std::vector<std::string> SplitImportLines(std::string_view gbk) {
  std::vector<std::string> lines;
  std::string line;
  size_t raw = 0;  // bytes of the current line, tabs and dropped bytes counted
  auto endLine = [&] {
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    raw = 0;
  };
  for (size_t i = 0; i < gbk.size(); ++i) {
    const auto b = static_cast<unsigned char>(gbk[i]);
    if (b == '\r') {
      endLine();
      ++i;  // the byte after a CR goes with it, whatever it is
      continue;
    }
    if (b == '\n') {
      endLine();
      continue;
    }
    if (raw == IMPORT_LINE_BYTES) endLine();
    ++raw;
    if (b == '\t') {
      line.push_back(' ');
    } else if (b >= 0x20) {
      line.push_back(static_cast<char>(b));
    }
  }
  endLine();
  return lines;
}

bool IsLabelFilePath(std::string_view path) {
  if (path.size() < 3) return false;
  std::string_view tail = path.substr(path.size() - 3);
  return AsciiLower(tail[0]) == 'l' && AsciiLower(tail[1]) == 'a' && AsciiLower(tail[2]) == 'b';
}

namespace {

// The text-file steps once the file has been read: returns the number of pages inserted.
int InsertTextPages(LabelDocument& doc, std::string data) {
  std::vector<std::string> lines = SplitImportLines(ImportTextToGbk(std::move(data)));
  PageStore& pages = doc.Pages();
  int at = pages.Count();
  const int s = pages.FirstSelected();
  if (s >= 0) {
    pages.SetState(s, false, false);
    at = s + 1;
  }
  int count = 0;
  if (!lines.empty()) {
    const LabelPage blank = LabelPage::NewPage();
    std::vector<LabelPage> added(lines.size(), blank);
    for (size_t i = 0; i < lines.size(); ++i) {
      added[i][PAGECOL_NUMBER] = PageNumberText(at + static_cast<int>(i));
      added[i][PAGECOL_CONTENT] = std::move(lines[i]);
    }
    count = static_cast<int>(added.size());
    pages.SetUpColumns();
    pages.InsertPages(at, std::move(added), true);
    doc.SetModified(true);
  }
  pages.Renumber(at + count);
  pages.Repaint();
  return count;
}

}  // namespace

int ImportPagesFromFile(LabelDocument& doc, const std::string& path) {
  int count = 0;
  if (IsLabelFilePath(path)) {
    count = ReadLabelFile(doc, path, true);
  } else {
    try {
      // Every page is made before the first goes in, so a shortage leaves the document whole.
      if (std::optional<std::string> data = ReadRegularFile(path, std::numeric_limits<size_t>::max())) {
        count = InsertTextPages(doc, std::move(*data));
      } else {
        doc.GetPrompt().Warn(kReadError);
      }
    } catch (const std::bad_alloc&) {
      doc.GetPrompt().Warn(kNoMemory);
    }
  }
  if (count > 0) {
    doc.SetModified(true);
    doc.Pages().Repaint();
    char message[128];
    std::snprintf(message, sizeof message, kDone, count);
    doc.GetPrompt().Inform(message);
  }
  return count;
}

void OnFileImport(LabelDocument& doc) {
  // The file chooser takes the focus from an open editor, which commits first.
  doc.CloseEditor();
  FileRequest request;
  request.save = false;
  request.filter = IMPORT_FILTER;
  request.defaultExt = "txt";
  request.hideReadOnly = true;
  auto chosen = doc.GetPrompt().ChooseFile(request);
  if (!chosen) return;
  const std::string path = Trim(*chosen);
  if (path.empty()) return;
  ImportPagesFromFile(doc, path);
}

}  // namespace kelvora
