// Numbers of a spreadsheet as the sheet shows them: the number format codes of the Office Open
// XML package (built-in ids and written codes) applied to a cell's value, dates and times as ISO
// text.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// What a cell shows under its number format: a plain number, a date, a time of day or both.
enum class CellValueKind { Number, Date, Time, DateTime };

// The code of a built-in format id; "General" for ids that have none.
std::string_view BuiltinNumberFormat(int id);
// Whether a format shows a date, a time of day, both, or a number. Chinese built-in date ids
// (27-36, 50-58) have locale codes and are dates.
CellValueKind NumberFormatKind(int id, std::string_view code);

// The shortest text of a number as General shows it: integers without a point ("12"), others
// with up to ten significant digits.
std::string FormatGeneralNumber(double value);
// The value under a number format code (sections, decimals, grouping, percent, scientific,
// literals; colours and conditions are ignored). UTF-8.
std::string FormatNumberCode(double value, std::string_view code);
// A serial date of the 1900 (or 1904) date system as "2024-03-15", "10:30:00" or
// "2024-03-15 10:30:00".
std::string FormatSerialDate(double serial, CellValueKind kind, bool date1904);
// An ISO date or date-time as written in OpenDocument ("2024-03-15T10:30:00.5") in the same form.
std::string FormatIsoDateTime(std::string_view iso);
// An ISO duration of OpenDocument ("PT10H30M00S") as "10:30:00".
std::string FormatIsoDuration(std::string_view duration);

}  // namespace kelvora
