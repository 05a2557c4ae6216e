// Reading comma-separated (and tab-, semicolon- or bar-separated) text tables: RFC 4180 quoting,
// CR LF or LF line ends, the encoding recognised and converted to GBK.
#pragma once

#include <string>
#include <string_view>

#include "tables/table.h"

namespace kelvora {

// The delimiter that splits the first lines of GBK text most evenly into more than one field:
// ',', ';', '\t' or '|' (',' when none does).
char SniffCsvDelimiter(std::string_view gbk);

// Reads GBK text with `delimiter`. Quoted fields may hold delimiters, doubled quotes and line
// breaks; a quote left open runs to the end of the text.
bool ParseCsvTable(std::string_view gbk, char delimiter, Table& out, std::string& error,
                   const TableLimits& limits = {});

// The whole road from the file's bytes: encoding, delimiter, fields. False with the message in
// `error` when a limit is passed.
bool ReadCsvTable(std::string_view bytes, Table& out, std::string& error,
                  const TableLimits& limits = {});

}  // namespace kelvora
