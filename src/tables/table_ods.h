// Reading OpenDocument spreadsheets (.ods): the sheets' names, and one sheet's cells as the sheet
// shows them (the cell's shown text; dates and times as ISO text), with repeated rows and columns
// kept within the limits and merged cells read as their top-left value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/table.h"

namespace kelvora {

// The sheets in document order (UTF-8 names). False with the user's message in `error`.
bool ListOdsSheets(std::string_view bytes, std::vector<std::string>& names, std::string& error,
                   const TableLimits& limits = {});

// Sheet `sheet` (from 0, in document order). False with the user's message in `error`.
bool ReadOdsTable(std::string_view bytes, int sheet, Table& out, std::string& error,
                  const TableLimits& limits = {});

// True when the container's first part says it is an OpenDocument spreadsheet.
bool IsOdsPackage(std::string_view bytes);

}  // namespace kelvora
