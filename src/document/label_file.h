// The label project file (.lab): a header with three print settings, then the pages, each as
// eight length-prefixed fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/content_limit.h"
#include "document/page_store.h"
#include "document/print_settings.h"
#include "platform/prompt.h"

namespace kelvora {

inline constexpr char LAB_IDENTIFIER[] = "THISISFORORBLABELPROJECT";
inline constexpr size_t LAB_MAX_CONTENT = CONTENT_MAX_BYTES;

// What a label project file holds, read but not yet taken into a document.
struct LabelFileContents {
  enum class Status {
    Short,          // shorter than its identifier: nothing, and nothing to say
    BadIdentifier,  // "标签文件标识不对。\n错误格式的标签文件。"
    Read,           // identified; the settings and pages read before any damage follow
  };
  Status status = Status::Short;
  // Material index, diameter index and print mode, as signed bytes; settingsRead of them were
  // there (a damaged settings record ends the reading).
  int settings[3] = {0, 0, 0};
  int settingsRead = 0;
  // The whole page records; a damaged or cut record and everything after it are dropped.
  std::vector<PageRecord> pages;
};

// The reading rules on bytes in memory (the same as LoadLabelFile on a file).
LabelFileContents ParseLabelFile(std::string_view bytes);

// The bytes SaveLabelFile writes.
std::string EncodeLabelFile(const PageStore& pages, const PrintSettings& settings);

// Writes the pages and the settings. The file is replaced only when everything reached the disk;
// any failure shows the writer's message (or "申请不到系统运行所需的内存！" when the bytes cannot
// be made) and leaves the old file as it was. Never throws std::bad_alloc.
bool SaveLabelFile(const std::string& path, const PageStore& pages, const PrintSettings& settings,
                   Prompt& prompt);

// What the file at `path` holds, for the document to take (see TakeLabelFile). Nothing when
// there is nothing to take: a file that cannot be read or is not a label file is told to the
// user, a file shorter than the identifier is not; so is a file too large for the memory
// ("申请不到系统运行所需的内存！"). Never throws std::bad_alloc.
std::optional<LabelFileContents> LoadLabelFile(const std::string& path, Prompt& prompt);

}  // namespace kelvora
