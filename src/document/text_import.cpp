#include "document/text_import.h"

#include <cstdio>
#include <new>
#include <optional>

#include "document/history_step.h"
#include "document/open_label_file.h"
#include "document/out_of_memory.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "platform/regular_file.h"
#include "platform/text_encoding.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {}  // namespace

std::string ImportTextToGbk(std::string bytes) {
  const TextEncoding encoding = DetectTextEncoding(bytes);
  if (encoding == TextEncoding::Ascii || encoding == TextEncoding::Gbk) return bytes;
  return ConvertTextToGbk(bytes, encoding);
}

std::vector<std::string> SplitImportLines(std::string_view gbk) {
  std::vector<std::string> lines;
  ForEachImportLine(gbk, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

bool IsLabelFilePath(std::string_view path) {
  if (path.size() < 3) return false;
  std::string_view tail = path.substr(path.size() - 3);
  return AsciiLower(tail[0]) == 'l' && AsciiLower(tail[1]) == 'a' && AsciiLower(tail[2]) == 'b';
}

namespace {

// The text-file steps once the file has been read: returns the number of pages inserted. The
// pages are all made before the first goes in, so a shortage of memory leaves the document whole.
int InsertTextPages(LabelDocument& doc, std::string data) {
  const std::string gbk = ImportTextToGbk(std::move(data));
  size_t lines = 0;
  ForEachImportLine(gbk, [&](std::string_view) { ++lines; });
  if (lines > IMPORT_MAX_PAGES) {
    doc.GetPrompt().Warn(Format(Msg::ImportTooManyPages, static_cast<int>(IMPORT_MAX_PAGES)));
    return 0;
  }
  std::vector<PageRecord> added;
  added.reserve(lines);
  const PageFormat format;  // the new-page values, shared by every imported page
  ForEachImportLine(gbk, [&](std::string_view line) {
    added.push_back({std::string(line), format});
  });

  PageStore& pages = doc.Pages();
  const int s = pages.FirstSelected();
  const int at = s >= 0 ? s + 1 : pages.Count();
  const int count = static_cast<int>(added.size());
  pages.InsertRecords(at, std::move(added), true);
  if (s >= 0) pages.SetState(s, false, false);
  if (count > 0) doc.SetModified(true);
  pages.Renumber(at + count);
  pages.Repaint();
  return count;
}

}  // namespace

int ImportPagesFromFile(LabelDocument& doc, const std::string& path) {
  int count = 0;
  RunOrWarnOutOfMemory(doc.GetPrompt(), [&] {
    HistoryStep step(doc, HistoryStepKind::Import);
    FileReadError why = FileReadError::None;
    if (IsLabelFilePath(path)) {
      count = ReadLabelFile(doc, path, true);
    } else if (std::optional<std::string> data =
                   ReadRegularFile(path, IMPORT_MAX_FILE_BYTES, &why)) {
      count = InsertTextPages(doc, std::move(*data));
    } else if (why == FileReadError::TooLarge) {
      doc.GetPrompt().Warn(
          Format(Msg::ImportTooLarge, static_cast<int>(IMPORT_MAX_FILE_BYTES >> 20)));
    } else {
      doc.GetPrompt().Warn(Text(Msg::ImportReadError));
    }
    if (count > 0) {
      doc.SetModified(true);
      doc.Pages().Repaint();
      char message[128];
      std::snprintf(message, sizeof message, Text(Msg::ImportDone), count);
      doc.GetPrompt().Inform(message);
    }
  });
  return count;
}

void OnFileImport(LabelDocument& doc) {
  // The file chooser takes the focus from an open editor, which commits first.
  doc.CloseEditor();
  FileRequest request;
  request.save = false;
  request.filter = Text(Msg::ImportFilter);
  request.defaultExt = "txt";
  request.hideReadOnly = true;
  auto chosen = doc.GetPrompt().ChooseFile(request);
  // The path exactly as chosen: trimmed, it could name another file than the one chosen.
  if (!chosen || chosen->empty()) return;
  const std::string& path = *chosen;
  ImportPagesFromFile(doc, path);
}

}  // namespace kelvora
