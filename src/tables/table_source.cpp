/*
 * Chooses the reader for a table file from its bytes: files that start with the signature tested
 * by LooksLikeOldExcel are refused, bytes that are not a zip are CSV, a zip whose mimetype names
 * an OpenDocument spreadsheet is ODS, and any other zip is read as XLSX. Load or LoadBytes must
 * run first. They store the bytes, kind, limits and sheet names, which FindSheet and ReadSheet
 * then use.
 */
#include "tables/table_source.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "platform/messages.h"
#include "platform/regular_file.h"
#include "platform/text_util.h"
#include "platform/utf8.h"
#include "tables/table_csv.h"
#include "tables/table_ods.h"
#include "tables/table_xlsx.h"
#include "tables/table_zip.h"

namespace kelvora {
namespace {

bool LooksLikeOldExcel(std::string_view bytes) {
  return bytes.substr(0, 8) == std::string_view("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8);
}

// "dir/data.csv" gives "data" and "a.b.csv" gives "a.b"; a name whose only dot comes first, like
// ".csv", is kept whole.
std::string FileStem(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

bool TableSource::Load(const std::string& path, std::string& error, const TableLimits& limits) {
  std::optional<std::string> bytes = ReadRegularFile(path, limits.maxFileBytes);
  if (!bytes) {
    // The file is opened again only to learn its size, so an oversized file gets the too-big
    // message and anything else gets the read error.
    off_t size = 0;
    const int fd = OpenRegularFile(path, &size);
    if (fd >= 0) ::close(fd);
    error = fd >= 0 && static_cast<uint64_t>(size) > limits.maxFileBytes
                ? Text(Msg::TableTooBig)
                : Text(Msg::ImportReadError);
    return false;
  }
  return LoadBytes(std::move(*bytes), FileStem(path), error, limits);
}

bool TableSource::LoadBytes(std::string bytes, const std::string& name, std::string& error,
                            const TableLimits& limits) {
  limits_ = limits;
  // The sheet list is emptied first, so a load that fails lists no sheets.
  sheets_.clear();
  if (bytes.size() > limits.maxFileBytes) {
    error = Text(Msg::TableTooBig);
    return false;
  }
  if (LooksLikeOldExcel(bytes)) {
    error = Text(Msg::TableOldExcel);
    return false;
  }
  bytes_ = std::move(bytes);
  if (!LooksLikeZip(bytes_)) {
    format_ = TableFormat::Csv;
    sheets_.push_back(name);
    return true;
  }
  if (IsOdsPackage(bytes_)) {
    format_ = TableFormat::Ods;
    if (!ListOdsSheets(bytes_, sheets_, error, limits_)) return false;
  } else {
    format_ = TableFormat::Xlsx;
    if (!ListXlsxSheets(bytes_, sheets_, error, limits_)) return false;
  }
  // A zip that parses but names no sheets is not accepted as a table.
  if (sheets_.empty()) {
    error = Text(Msg::TableNotATable);
    return false;
  }
  return true;
}

int TableSource::FindSheet(std::string_view nameOrNumber) const {
  // Names are tried before numbers, so a sheet named "2" is chosen over the second sheet.
  for (size_t i = 0; i < sheets_.size(); ++i) {
    if (sheets_[i] == nameOrNumber) return static_cast<int>(i);
  }
  // At most six digits keeps `n` within an int; "0" or a number past the sheet count gives -1,
  // while "3" with five sheets gives index 2.
  if (nameOrNumber.empty() || nameOrNumber.size() > 6) return -1;
  int n = 0;
  for (char c : nameOrNumber) {
    if (!IsAsciiDigit(c)) return -1;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && static_cast<size_t>(n) <= sheets_.size() ? n - 1 : -1;
}

bool TableSource::ReadSheet(int index, Table& out, std::string& error) const {
  out = Table();
  bool ok = false;
  switch (format_) {
    case TableFormat::Csv:
      ok = ReadCsvTable(bytes_, out, error, limits_);
      break;
    case TableFormat::Xlsx:
      ok = ReadXlsxTable(bytes_, index, out, error, limits_);
      break;
    case TableFormat::Ods:
      ok = ReadOdsTable(bytes_, index, out, error, limits_);
      break;
  }
  // A failed read may have filled part of `out`, so it is emptied again.
  if (!ok) out = Table();
  return ok;
}

bool ReadTableBytes(std::string bytes, std::string_view sheet, Table& out, std::string& error,
                    const TableLimits& limits) {
  TableSource source;
  // A CSV sheet is named "1", so asking for "1" finds it by name; an empty sheet request takes
  // index 0.
  if (!source.LoadBytes(std::move(bytes), "1", error, limits)) return false;
  const int index = sheet.empty() ? 0 : source.FindSheet(sheet);
  if (index < 0) {
    error = Format(Msg::TableNoSheet, ShortenUtf8(sheet).c_str());
    return false;
  }
  return source.ReadSheet(index, out, error);
}

}  // namespace kelvora
