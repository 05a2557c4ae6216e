// Reading Office Open XML workbooks (.xlsx): the sheets' names, and one sheet's cells as the
// sheet shows them (shared and inline strings, numbers by their number format, cached results
// of formulas, dates as ISO text, merged cells as their top-left value).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tables/table.h"

namespace kelvora {

// The sheets in workbook order (UTF-8 names). False with the user's message in `error`.
bool ListXlsxSheets(std::string_view bytes, std::vector<std::string>& names, std::string& error,
                    const TableLimits& limits = {});

// Sheet `sheet` (from 0, in workbook order). False with the user's message in `error`.
bool ReadXlsxTable(std::string_view bytes, int sheet, Table& out, std::string& error,
                   const TableLimits& limits = {});

}  // namespace kelvora
