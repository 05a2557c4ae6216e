// The template that makes a page's content from a table row: text with the names of columns in
// braces, by letter ("{A}", "{C}-{D}") or by the header row's text ("{线号}"). "{{" and "}}" are
// braces themselves. Everything else is page text as typed, its escapes ("\n", "\A...") kept;
// a cell's value goes in literally, its backslashes doubled so that none starts an escape.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

struct TableTemplate {
  struct Part {
    std::string text;  // GBK text as typed, when `column` is -1
    int column = -1;
  };
  std::vector<Part> parts;
  bool twoRows = false;  // the text holds the row break "\n"
};

// The column a name stands for: a header cell of that text (blanks round it ignored) first,
// else column letters in either case; -1 for neither. `header` is empty without a header row.
int FindTableColumn(std::string_view gbkName, const std::vector<std::string>& header);

// Parses a GBK template. False with the user's message (UTF-8) in `error`.
bool ParseTableTemplate(std::string_view gbk, const std::vector<std::string>& header,
                        TableTemplate& out, std::string& error);

// The content a row gives; cells outside the row are empty.
std::string FillTableTemplate(const TableTemplate& t, const std::vector<std::string>& cells);

// Whether page text holds the row break "\n" (or "\N"), read as the page reads its escapes.
bool PageTextHasRowBreak(std::string_view gbk);

// A cell's text as page text that shows it literally: every backslash doubled.
std::string EscapeCellText(std::string_view gbk);

}  // namespace kelvora
