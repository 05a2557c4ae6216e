// Small zip containers made in the test with libzip, for spreadsheets that no writer would make.
#pragma once

#include <zip.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace kelvora::testing {

using ZipParts = std::vector<std::pair<std::string, std::string>>;

// The bytes of a zip holding `parts` (deflated).
inline std::string MakeZip(const ZipParts& parts) {
  // zip_open works on a path, so the archive is built in a throwaway folder and read back as bytes
  // before the folder is removed on return.
  TempDir dir;
  const std::string path = dir.File("made.zip");
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  // An empty string comes back when the archive cannot be created or written.
  if (z == nullptr) return {};
  for (const auto& [name, content] : parts) {
    // With freep 0 libzip does not own the buffer; content lives in parts, which outlasts
    // zip_close, where the data is read.
    zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);
    // The name is flagged as UTF-8, so non-ASCII part names are stored as given.
    zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
  }
  if (zip_close(z) != 0) return {};
  return ReadBytes(path);
}

// A workbook of one sheet "S" whose sheet part is `sheetXml`; `extra` parts replace or join the
// usual ones.
inline std::string MakeXlsx(const std::string& sheetXml, const ZipParts& extra = {}) {
  // A minimal workbook: the package relations point to workbook.xml, which lists sheet S as rId1,
  // and the workbook relations map rId1 to worksheets/sheet1.xml.
  ZipParts parts = {
      {"_rels/.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
      {"xl/workbook.xml",
       R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
      {"xl/worksheets/sheet1.xml", sheetXml},
  };
  // An extra part with a usual name replaces that content in place; any other is appended, so an
  // empty relations part leaves sheet S without a sheet part.
  for (const auto& e : extra) {
    bool replaced = false;
    for (auto& p : parts) {
      if (p.first == e.first) {
        p.second = e.second;
        replaced = true;
      }
    }
    if (!replaced) parts.push_back(e);
  }
  return MakeZip(parts);
}

// The inside text goes in unescaped, so callers can pass any markup, broken markup included.
inline std::string SheetXml(const std::string& inside) {
  return R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
         inside + "</worksheet>";
}

// An OpenDocument spreadsheet whose body holds `tables` (table:table elements).
inline std::string MakeOds(const std::string& tables) {
  // content.xml declares the office, table and text namespaces that the given table elements use.
  return MakeZip({
      {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
      {"content.xml",
       R"(<?xml version="1.0"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>)" +
           tables + "</office:spreadsheet></office:body></office:document-content>"},
  });
}

}  // namespace kelvora::testing
