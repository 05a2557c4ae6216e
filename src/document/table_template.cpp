#include "document/table_template.h"

#include <cstdio>

#include "document/code_form.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "platform/text_util.h"
#include "platform/utf8.h"
#include "tables/table.h"

namespace kelvora {
namespace {

// A GBK character of two bytes starts here (its second byte may look like a brace or a
// backslash).
bool IsPair(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  return b >= 0x81 && b <= 0xFE && i + 1 < s.size();
}

// Whether the text ends in a backslash that would start an escape with whatever follows it.
bool EndsInOpenEscape(std::string_view s) {
  bool open = false;
  for (size_t i = 0; i < s.size(); ++i) {
    open = false;
    if (IsPair(s, i) || (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\')) {
      ++i;
    } else if (s[i] == '\\') {
      open = i + 1 == s.size();
    }
  }
  return open;
}

}  // namespace

bool PageTextHasRowBreak(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsPair(s, i)) {
      ++i;
    } else if (s[i] == '\\' && i + 1 < s.size()) {
      if (s[i + 1] == 'n' || s[i + 1] == 'N') return true;
      if (s[i + 1] == '\\') {
        ++i;
      } else if (const std::optional<CodeFormScan> code = ScanCodeForm(s, i)) {
        i += code->length - 1;  // a code's data is no row of the page
      }
    }
  }
  return false;
}

int FindTableColumn(std::string_view gbkName, const std::vector<std::string>& header) {
  const std::string_view name = TrimView(gbkName);
  if (name.empty()) return -1;
  for (size_t i = 0; i < header.size(); ++i) {
    if (TrimView(header[i]) == name) return static_cast<int>(i);
  }
  return ColumnFromLetters(name);
}

bool ParseTableTemplate(std::string_view gbk, const std::vector<std::string>& header,
                        TableTemplate& out, std::string& error) {
  out = TableTemplate();
  std::string text;
  auto flush = [&] {
    if (!text.empty()) out.parts.push_back({std::move(text), -1});
    text.clear();
  };
  for (size_t i = 0; i < gbk.size(); ++i) {
    const char c = gbk[i];
    if (IsPair(gbk, i)) {
      text.append(gbk.substr(i, 2));
      ++i;
    } else if ((c == '{' || c == '}') && i + 1 < gbk.size() && gbk[i + 1] == c) {
      text.push_back(c);
      ++i;
    } else if (c == '}') {
      error = Text(Msg::TemplateBraces);
      return false;
    } else if (c == '{') {
      size_t end = i + 1;
      while (end < gbk.size() && gbk[end] != '}' && gbk[end] != '{')
        end += IsPair(gbk, end) ? 2 : 1;
      if (end >= gbk.size() || gbk[end] != '}') {
        error = Text(Msg::TemplateBraces);
        return false;
      }
      const std::string_view name = gbk.substr(i + 1, end - i - 1);
      const int column = FindTableColumn(name, header);
      if (column < 0) {
        error = Format(Msg::TemplateUnknownColumn, ShortenUtf8(GbkToUtf8(name)).c_str());
        return false;
      }
      // A backslash just before a cell shows as itself: it must not turn the cell's first
      // character into an escape (a cell "n1" after "X\" would break the row).
      if (EndsInOpenEscape(text)) text.push_back('\\');
      flush();
      out.parts.push_back({std::string(), column});
      i = end;
    } else {
      text.push_back(c);
    }
  }
  flush();
  // Cells cannot bring a row break (their backslashes are doubled), so the template decides.
  out.twoRows = PageTextHasRowBreak(FillTableTemplate(out, {}));
  return true;
}

std::string EscapeCellText(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size());
  for (size_t i = 0; i < gbk.size(); ++i) {
    if (IsPair(gbk, i)) {
      out.append(gbk.substr(i, 2));
      ++i;
      continue;
    }
    // A lead byte without its second byte would take the next byte of the page text with it
    // (a template's or the next cell's backslash): it is no character, and shows as "?".
    if (i + 1 == gbk.size() && static_cast<unsigned char>(gbk[i]) >= 0x81 &&
        static_cast<unsigned char>(gbk[i]) <= 0xFE) {
      out.push_back('?');
      break;
    }
    if (gbk[i] == '\\') out.push_back('\\');
    out.push_back(gbk[i]);
  }
  return out;
}

std::string FillTableTemplate(const TableTemplate& t, const std::vector<std::string>& cells) {
  std::string out;
  for (const TableTemplate::Part& p : t.parts) {
    if (p.column < 0) {
      out += p.text;
    } else if (static_cast<size_t>(p.column) < cells.size()) {
      out += EscapeCellText(cells[static_cast<size_t>(p.column)]);
    }
  }
  return out;
}

}  // namespace kelvora
