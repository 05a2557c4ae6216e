// What the XLSX and ODS readers share: parsing one part of the zip container as streamed XML,
// turning every failure into the message the user sees, and the package relationships of Office
// Open XML.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "tables/table.h"
#include "tables/table_xml.h"
#include "tables/table_zip.h"

namespace kelvora {

// Opens the container; false with the user's message in `error`.
bool OpenTablePackage(ZipReader& zip, std::string_view bytes, const TableLimits& limits,
                      std::string& error);

// Streams part `name` through `handler`. False with the user's message in `error` when the part
// is missing, damaged, too large, malformed or declares a document type. A handler that stops
// the parse is not a failure here: the caller looks at what stopped it.
bool ParsePackagePart(const ZipReader& zip, const std::string& name, XmlHandler& handler,
                      const TableLimits& limits, std::string& error);

// The message for a damaged file, with the technical reason on a line of its own.
std::string DamagedTableMessage(std::string_view reason);

struct PackageRelation {
  std::string type;    // the relationship type URI
  std::string target;  // the part it points to, resolved to a name in the container
};

// The relationships of part `source` ("" for the package itself), by id. A missing
// relationships part gives none.
bool ReadRelationships(const ZipReader& zip, const std::string& source, const TableLimits& limits,
                       std::map<std::string, PackageRelation>& out, std::string& error);

// The first relationship whose type ends in `typeSuffix` ("/sharedStrings"), or "".
std::string FindRelationTarget(const std::map<std::string, PackageRelation>& relations,
                               std::string_view typeSuffix);

// A relationship target resolved against the folder of `source`: "worksheets/sheet1.xml" from
// "xl/workbook.xml" is "xl/worksheets/sheet1.xml"; "/xl/x.xml" is "xl/x.xml"; ".." is followed.
std::string ResolvePartName(const std::string& source, std::string_view target);

}  // namespace kelvora
