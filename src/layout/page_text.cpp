#include "layout/page_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "document/print_settings.h"
#include "layout/page_chars.h"
#include "layout/page_escape.h"
#include "platform/messages.h"
#include "platform/prompt.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

// Whether the byte at `i` starts a double-byte character that takes the next byte along. In
// graphic mode every lead byte does; in text mode one followed by a visible byte does, as the
// printer reads it: that byte is never a backslash of its own (昞 ends in 0x5C), and the preview,
// the fit check and the printer read the same characters.
bool IsPair(std::string_view t, size_t i, bool graphic) {
  if (!IsLeadByte(t[i]) || i + 1 >= t.size()) return false;
  return graphic || !IsControl(t[i + 1]);
}

// The row without its control bytes, save those that keep apart the bytes around them: one after
// a backslash (else the two would read as an escape) and, in text mode, one after a lead byte
// (else the two would read as one character: the preview's mark of a dropped character, 0x81
// 0x01, is such a pair). Escapes stay whole, a code's data included. Expanding drops the rest.
std::string DropControls(std::string_view row, PrintMode printMode) {
  const bool graphic = printMode == PrintMode::Graphic;
  std::string out;
  out.reserve(row.size());
  for (size_t i = 0; i < row.size();) {
    const char b = row[i];
    if (b == '\\' && i + 1 < row.size()) {
      const EscapeScan e = ScanEscape(row, i, false, printMode);
      if (e.kind == Escape::Backslash || e.kind == Escape::Code) {
        out.append(row.substr(i, e.length));
        i += e.length;
        continue;
      }
      out.push_back(b);
      ++i;
      if (IsControl(row[i])) out.push_back(row[i++]);
      continue;
    }
    if (IsPair(row, i, graphic)) {
      out.append(row.substr(i, 2));
      i += 2;
      continue;
    }
    if (!IsControl(b)) {
      out.push_back(b);
      if (IsLeadByte(b) && i + 1 < row.size()) out.push_back(row[++i]);  // its control byte
    }
    ++i;
  }
  return out;
}

std::string_view FillOf(char digit) {
  if (digit == '1') return "0";
  if (digit == '2') return " ";
  return "";
}

// Windows-1252 bytes that show printer characters 0x80..0xAC.
constexpr unsigned char kHighChars[] = {
    0xE1, 0xE2, 0xE4, 0xE0, 0xE5, 0xE9, 0xEA, 0xEB, 0xE8, 0xED, 0xEE, 0xEF, 0xEC, 0xF3, 0xF4,
    0xF6, 0xF2, 0xDA, 0xDB, 0xDC, 0xD9, 0xFF, 0xF1, 0xE7, 0xC4, 0xC5, 0xC9, 0xD6, 0xDC, 0xD1,
    0xC7, 0xAA, 0xB0, 0xE6, 0xC6, 0xBF, 0xA1, 0xDF, 0xB5, 0x8C, 0xA2, 0xA3, 0xA5, 0x80, 0x83};

// The letter of the \W escape at `i` for copy `index`, and its count.
char LetterValueAt(std::string_view t, size_t i, int index, int& seqCount) {
  const char start = t[i + 2];
  const char end =
      IsAsciiLetter(start) && start >= 'a' ? AsciiLower(t[i + 3]) : AsciiUpper(t[i + 3]);
  seqCount = std::abs(end - start) + 1;
  const int v = start > end ? start - index : start + index;
  return static_cast<char>(static_cast<unsigned char>(v & 0xFF));
}

// FormatSequenceValue for the \A or \H escape at `i`.
bool SequenceValueAt(std::string_view t, size_t i, int& seqCount, int index, std::string& out,
                     bool measuring) {
  return FormatSequenceValue(FillOf(t[i + 2]), t.substr(i + 3, 4), t[i + 1], seqCount, index, out,
                             measuring);
}

}  // namespace

bool FormatSequenceValue(std::string_view fill, std::string_view digits, char letter, int& seqCount,
                         int index, std::string& out, bool measuring) {
  if (digits.size() != 4) return false;
  char d[4];
  for (int k = 0; k < 4; ++k) d[k] = AsciiUpper(digits[static_cast<size_t>(k)]);
  int base;
  const char u = AsciiUpper(letter);
  if (u == 'A') {
    for (char c : d) {
      if (!IsAsciiDigit(c)) return false;
    }
    base = 10;
  } else if (u == 'H') {
    for (char c : d) {
      if (!IsAsciiDigit(c) && !(c >= 'A' && c <= 'F')) return false;
    }
    base = 16;
  } else {
    return false;
  }
  const int start = base * HexDigitValue(d[0]) + HexDigitValue(d[1]);
  const int end = base * HexDigitValue(d[2]) + HexDigitValue(d[3]);
  if (measuring && fill.empty() && start < base && end >= base) fill = " ";  // widest value
  seqCount = std::abs(end - start) + 1;
  const int value = start > end ? start - index : start + index;

  char buf[32];
  if (base == 10) {
    std::snprintf(buf, sizeof buf, "%d", value);
  } else {
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(value));
  }
  if (value < base) out += fill;
  out += buf;
  return true;
}

std::string ExpandPageText(std::string_view t, int index, int& seqCount, bool secondRow,
                           const TextRules& rules) {
  std::string out;
  out.reserve(t.size() + 4);
  bool expanded = false;
  const bool graphic = rules.printMode == PrintMode::Graphic;
  for (size_t i = 0; i < t.size();) {
    const char b = t[i];
    if (b != '\\') {
      if (IsControl(b)) {
        ++i;
      } else if (IsPair(t, i, graphic)) {
        out.append(t.substr(i, 2));
        i += 2;
      } else {
        out.push_back(b);
        ++i;
      }
      continue;
    }
    if (i + 1 == t.size()) {
      out.push_back('\\');
      break;
    }
    const bool allowed = !expanded && (!secondRow || seqCount == 0);
    const EscapeScan e = ScanEscape(t, i, allowed, rules.printMode);
    switch (e.kind) {
      case Escape::Backslash:
        out.push_back('\\');
        i += 2;
        continue;
      case Escape::Sequence:
        if (SequenceValueAt(t, i, seqCount, index, out, rules.measuring)) {
          expanded = true;
          i += 7;
          continue;
        }
        break;
      case Escape::Letters:
        out.push_back(LetterValueAt(t, i, index, seqCount));
        expanded = true;
        i += 4;
        continue;
      case Escape::PrinterChar:
        out.push_back(PrinterCharToDisplay(PrinterCharCode(t, i)));
        i += 4;
        continue;
      case Escape::Code:
        // Drawn beside the text, never in it.
        i += e.length;
        continue;
      default:
        break;
    }
    // Not an escape we expand: the backslash stays and the next byte is ordinary text.
    out.push_back('\\');
    ++i;
  }
  return out;
}

std::string ExpandCodeData(const PageCode& code, int index, int& seqCount) {
  seqCount = 0;
  // The data is read as text is in graphic mode: codes are printed in graphic mode only.
  return ExpandPageText(code.data, index, seqCount, false, TextRules{PrintMode::Graphic, false});
}

int PageCodeCount(std::string_view content, PrintMode printMode) {
  const std::optional<PageCode> code = FindPageCode(content, printMode);
  if (!code) return 0;
  int count = 0;
  ExpandCodeData(*code, 0, count);
  return count;
}

int SplitPageRows(std::string& content, std::string& second, int rows, int index, bool raw,
                  const TextRules& rules, Prompt* prompt) {
  if (rows != 1 && rows != 2) {
    if (prompt != nullptr) prompt->Warn(Text(Msg::BadRowCount));
    rows = 1;
  }
  int seqCount = 0;
  // A code's data may count copies of its own: the page has as many labels as the longer count.
  const int codeCount = raw ? 0 : PageCodeCount(content, rules.printMode);
  if (rows == 1) {
    if (!raw) content = ExpandPageText(content, index, seqCount, false, rules);
    return raw ? 0 : std::max(seqCount, codeCount);
  }

  // The first row runs up to the first \n or \N; escapes stay whole. Before a break, control
  // bytes stay where they are (expanding drops them, as in the second row): taken out here, they
  // would join the bytes around them into an escape, a row break even.
  const std::string_view t = content;
  const bool graphic = rules.printMode == PrintMode::Graphic;
  std::string first;
  bool broken = false;
  for (size_t i = 0; i < t.size();) {
    const char b = t[i];
    if (b == '\\') {
      if (i + 1 == t.size()) {
        first.push_back('\\');
        break;
      }
      // Escapes stay as they are; the first row break ends the row.
      const EscapeScan e = ScanEscape(t, i, false, rules.printMode);
      if (e.kind == Escape::RowBreak) {
        broken = true;
        break;
      }
      if (e.kind == Escape::Backslash || e.kind == Escape::Code) {
        // A code stays whole where it is written: a "\n" in its data breaks no row.
        first.append(t.substr(i, e.length));
        i += e.length;
      } else {
        first.push_back('\\');
        ++i;
      }
      continue;
    }
    if (IsPair(t, i, graphic)) {
      first.append(t.substr(i, 2));
      i += 2;
    } else {
      first.push_back(b);
      ++i;
    }
  }
  // The first row is the text as written up to the break; the second starts after the break.
  const size_t next = first.size() + 2;
  std::string secondRaw = next < t.size() ? std::string(t.substr(next)) : std::string();
  // In text mode a first row without a break is the whole text, and its control bytes are
  // dropped, as the expansion drops them.
  if (!broken && !graphic) first = DropControls(first, rules.printMode);
  if (raw) {
    content = std::move(first);
    second = std::move(secondRaw);
    return 0;
  }
  content = ExpandPageText(first, index, seqCount, false, rules);
  second = ExpandPageText(secondRaw, index, seqCount, true, rules);
  return std::max(seqCount, codeCount);
}

std::string KeepVisibleChars(std::string_view t, int limit, bool secondRow, int& seqCount,
                             const TextRules& rules) {
  if (limit <= 0) return {};
  const bool graphic = rules.printMode == PrintMode::Graphic;
  bool expanded = false;
  int chars = 0;
  size_t i = 0;
  while (i < t.size() && chars < limit) {
    const char b = t[i];
    if (b != '\\') {
      if (graphic && IsLeadByte(b)) {
        ++chars;
        i += 2;
      } else if (IsPair(t, i, graphic)) {
        // Text mode: a double-byte character counts as two; it is kept whole or not at all (a
        // control byte shows as nothing, so a lead byte before one is a character of its own,
        // as the expanded row has it).
        if (chars + 2 > limit) {
          // Control bytes before it go with it: the row ends with its last character, as it
          // does when the limit is reached on a character.
          while (i > 0 && IsControl(t[i - 1])) --i;
          break;
        }
        chars += 2;
        i += 2;
      } else {
        chars += IsControl(b) ? 0 : 1;
        ++i;
      }
      continue;
    }
    if (i + 1 == t.size()) {
      ++chars;
      ++i;
      continue;
    }
    const bool allowed = !expanded && (!secondRow || seqCount == 0);
    const EscapeScan e = ScanEscape(t, i, allowed, rules.printMode);
    if (e.kind == Escape::Sequence) {
      std::string widest;
      if (SequenceValueAt(t, i, seqCount, 0, widest, true)) {
        chars += static_cast<int>(widest.size());
        expanded = true;
        i += 7;
        continue;
      }
    } else if (e.kind == Escape::Letters) {
      LetterValueAt(t, i, 0, seqCount);
      expanded = true;
      ++chars;
      i += 4;
      continue;
    } else if (e.kind == Escape::PrinterChar || e.kind == Escape::Backslash) {
      ++chars;
      i += e.length;
      continue;
    } else if (e.kind == Escape::Code) {
      i += e.length;  // shows no character
      continue;
    }
    ++chars;
    ++i;
  }
  return std::string(t.substr(0, std::min(i, t.size())));
}

void CloseRowBeforeBreak(std::string& row, PrintMode printMode) {
  // The walk of SplitPageRows: what its last step would take from beyond the row.
  const bool graphic = printMode == PrintMode::Graphic;
  for (size_t i = 0; i < row.size();) {
    const bool last = i + 1 == row.size();
    if (row[i] == '\\') {
      if (last) {
        row.push_back('\\');
        return;
      }
      i += row[i + 1] == '\\' ? 2 : 1;
    } else if (IsLeadByte(row[i]) && (last || IsPair(row, i, graphic))) {
      // A lead byte at the end would take the break's backslash along, in either mode.
      if (last) {
        row.back() = '?';
        return;
      }
      i += 2;
    } else {
      ++i;
    }
  }
}

int CountPrintCells(std::string_view t, const TextRules& rules) {
  const bool graphic = rules.printMode == PrintMode::Graphic;
  bool expanded = false;
  int breaks = 0;
  int cells = 0;
  for (size_t i = 0; i < t.size();) {
    const char b = t[i];
    if (b != '\\') {
      if (IsControl(b)) {
        ++i;
      } else if (IsPair(t, i, graphic)) {
        cells += 2;
        i += 2;
      } else {
        ++cells;
        ++i;
      }
      continue;
    }
    if (i + 1 == t.size()) {
      ++cells;
      break;
    }
    const EscapeScan e = ScanEscape(t, i, !expanded, rules.printMode);
    if (e.kind == Escape::Sequence) {
      int count = 0;
      std::string value;
      if (SequenceValueAt(t, i, count, 0, value, rules.measuring)) {
        cells += (t[i + 2] == '0' && t[i + 3] == '0' && t[i + 5] == '0') ? 1 : 2;
        expanded = true;
        i += 7;
        continue;
      }
    } else if (e.kind == Escape::RowBreak) {
      cells += breaks++ == 0 ? 1 : 2;
      i += 2;
      continue;
    } else if (e.kind == Escape::Letters) {
      ++cells;
      expanded = true;
      i += 4;
      continue;
    } else if (e.kind == Escape::PrinterChar || e.kind == Escape::Backslash) {
      ++cells;
      i += e.length;
      continue;
    } else if (e.kind == Escape::Code) {
      i += e.length;  // text mode prints no code
      continue;
    }
    ++cells;
    ++i;
  }
  return cells;
}

char PrinterCharToDisplay(int code) {
  code &= 0xFF;
  if (code < 0x80) return static_cast<char>(code);
  if (code <= 0xAC) return static_cast<char>(kHighChars[code - 0x80]);
  return '?';
}

}  // namespace kelvora
