#include "tables/table_number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/text_util.h"

namespace kelvora {
namespace {

// Splits a code into its sections at semicolons outside quotes and brackets.
std::vector<std::string_view> Sections(std::string_view code) {
  std::vector<std::string_view> out;
  size_t start = 0;
  bool quoted = false;
  bool bracket = false;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\\' && !quoted) {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '[') {
      bracket = true;
    } else if (!quoted && c == ']') {
      bracket = false;
    } else if (!quoted && !bracket && c == ';') {
      out.push_back(code.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(code.substr(start));
  return out;
}

// A double has at most 1074 decimals and 767 significant digits that are not zero: digits asked
// for beyond these are zeros, written without asking to_chars for them.
constexpr int kExactDigits = 1100;
// The most digits a double has before its point (DBL_MAX has 309), with sign and exponent.
constexpr size_t kIntegerRoom = 330;

// Numbers are written with to_chars: printf would take the decimal mark of the user's locale.
// Any precision is honoured (a code may ask for hundreds of decimals); infinity and NaN have no
// digits and come back empty.
std::string ToChars(double value, std::chars_format format, int precision) {
  if (!std::isfinite(value)) return {};
  precision = std::max(precision, 0);
  const int exact = std::min(precision, kExactDigits);
  std::string s(kIntegerRoom + static_cast<size_t>(exact), '\0');
  const auto r = std::to_chars(s.data(), s.data() + s.size(), value, format, exact);
  if (r.ec != std::errc()) return {};  // cannot happen with this room
  s.resize(static_cast<size_t>(r.ptr - s.data()));
  if (precision > exact && format != std::chars_format::general) {
    const size_t e = format == std::chars_format::scientific ? s.find('e') : s.size();
    s.insert(e == std::string::npos ? s.size() : e, static_cast<size_t>(precision - exact), '0');
  }
  for (char& c : s) c = AsciiUpper(c);
  return s;
}

bool StartsNoCase(std::string_view s, std::string_view lowerPrefix) {
  if (s.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (AsciiLower(s[i]) != lowerPrefix[i]) return false;
  }
  return true;
}

bool IsPlaceholder(char c) { return c == '0' || c == '#' || c == '?'; }

std::string TrimZeros(std::string s, size_t keepDecimals) {
  const size_t point = s.find('.');
  if (point == std::string::npos) return s;
  size_t end = s.size();
  while (end > point + 1 + keepDecimals && s[end - 1] == '0') --end;
  if (end == point + 1) --end;  // no decimals left: no point
  s.resize(end);
  return s;
}

// The digits of |value| by a pattern such as "#,##0.00" or "0.00E+00".
std::string FormatPattern(double value, std::string_view pattern) {
  size_t intZeros = 0, expDigits = 0;
  int maxDecimals = 0, minDecimals = 0;
  bool grouping = false, afterPoint = false, scientific = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if ((c == 'E' || c == 'e') && i + 1 < pattern.size() &&
        (pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
      scientific = true;
      for (size_t j = i + 2; j < pattern.size() && IsPlaceholder(pattern[j]); ++j) ++expDigits;
      break;
    }
    if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      grouping = !afterPoint;
    } else if (IsPlaceholder(c)) {
      if (afterPoint) {
        // Past what any double shows the decimals are zeros; the count stays within an int.
        if (maxDecimals < (1 << 20)) ++maxDecimals;
        if (c == '0' && minDecimals < (1 << 20)) ++minDecimals;
      } else if (c == '0') {
        ++intZeros;
      }
    }
  }
  if (!std::isfinite(value)) return FormatGeneralNumber(value);
  if (scientific) {
    const std::string s = ToChars(value, std::chars_format::scientific, maxDecimals);
    const size_t e = s.find('E');
    if (e == std::string::npos) return FormatGeneralNumber(value);
    std::string mantissa = TrimZeros(s.substr(0, e), static_cast<size_t>(minDecimals));
    // to_chars writes the exponent as a sign and two or three digits.
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits = std::to_string(std::abs(exponent));
    while (digits.size() < std::min<size_t>(expDigits, 4)) digits.insert(0, "0");
    return mantissa + "E" + (exponent < 0 ? "-" : "+") + digits;
  }
  std::string s = TrimZeros(ToChars(value, std::chars_format::fixed, maxDecimals),
                            static_cast<size_t>(minDecimals));
  size_t point = s.find('.');
  std::string whole = s.substr(0, point);
  const std::string frac = point == std::string::npos ? "" : s.substr(point);
  if (whole == "0" && intZeros == 0) whole.clear();
  if (whole.size() < intZeros) whole.insert(0, intZeros - whole.size(), '0');
  if (grouping) {
    std::string grouped;
    grouped.reserve(whole.size() + whole.size() / 3);
    for (size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) grouped.push_back(',');
      grouped.push_back(whole[i]);
    }
    whole = std::move(grouped);
  }
  return whole + frac;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

}  // namespace

std::string_view BuiltinNumberFormat(int id) {
  switch (id) {
    case 1:
      return "0";
    case 2:
      return "0.00";
    case 3:
      return "#,##0";
    case 4:
      return "#,##0.00";
    case 9:
      return "0%";
    case 10:
      return "0.00%";
    case 11:
      return "0.00E+00";
    case 14:
      return "yyyy-mm-dd";
    case 15:
      return "d-mmm-yy";
    case 16:
      return "d-mmm";
    case 17:
      return "mmm-yy";
    case 18:
      return "h:mm AM/PM";
    case 19:
      return "h:mm:ss AM/PM";
    case 20:
      return "h:mm";
    case 21:
      return "h:mm:ss";
    case 22:
      return "yyyy-mm-dd h:mm";
    case 37:
      return "#,##0 ;(#,##0)";
    case 38:
      return "#,##0 ;[Red](#,##0)";
    case 39:
      return "#,##0.00;(#,##0.00)";
    case 40:
      return "#,##0.00;[Red](#,##0.00)";
    case 45:
      return "mm:ss";
    case 46:
      return "[h]:mm:ss";
    case 47:
      return "mm:ss.0";
    case 48:
      return "##0.0E+0";
    case 49:
      return "@";
    default:
      return "General";
  }
}

CellValueKind NumberFormatKind(int id, std::string_view code) {
  if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return CellValueKind::Date;
  bool date = false, time = false;
  bool quoted = false;
  const std::string_view first = Sections(code).front();
  for (size_t i = 0; i < first.size(); ++i) {
    const char c = AsciiLower(first[i]);
    if (quoted) {
      quoted = c != '"';
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == '[') {
      // [h], [mm], [ss] are elapsed times; colours, conditions and locales are not.
      const size_t end = first.find(']', i);
      const std::string_view inside =
          first.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
      if (!inside.empty() && (AsciiLower(inside[0]) == 'h' || AsciiLower(inside[0]) == 'm' ||
                              AsciiLower(inside[0]) == 's')) {
        time = true;
      }
      if (end == std::string_view::npos) break;
      i = end;
    } else if (c == 'y' || c == 'd') {
      date = true;
    } else if (c == 'h' || c == 's') {
      time = true;
    } else if (c == 'm') {
      // A month unless it stands beside hours or seconds; either way a date-time format.
      date = date || !time;
    }
  }
  if (date && time) return CellValueKind::DateTime;
  if (date) return CellValueKind::Date;
  if (time) return CellValueKind::Time;
  return CellValueKind::Number;
}

std::string FormatGeneralNumber(double value) {
  if (!std::isfinite(value)) return "#NUM!";
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    const std::string s = ToChars(value, std::chars_format::fixed, 0);
    return s == "-0" ? "0" : s;
  }
  return ToChars(value, std::chars_format::general, 10);
}

std::string FormatNumberCode(double value, std::string_view code) {
  if (!std::isfinite(value)) return "#NUM!";
  const std::vector<std::string_view> sections = Sections(code);
  std::string_view section = sections[0];
  bool minus = value < 0;
  if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
    section = sections[1];
    minus = false;  // the section writes its own sign or brackets
  } else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
    section = sections[2];
  }
  double v = std::fabs(value);
  std::string out;
  std::string pattern;
  bool placed = false;
  size_t patternAt = 0;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '"') {
      const size_t end = section.find('"', i + 1);
      out.append(section.substr(
          i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
      if (end == std::string_view::npos) break;
      i = end;
    } else if (c == '\\' && i + 1 < section.size()) {
      out.push_back(section[++i]);
    } else if (c == '_' && i + 1 < section.size()) {
      out.push_back(' ');
      ++i;
    } else if (c == '*' && i + 1 < section.size()) {
      ++i;
    } else if (c == '[') {
      const size_t end = section.find(']', i);
      const std::string_view inside = section.substr(
          i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
      if (!inside.empty() && inside[0] == '$') out.append(inside.substr(1, inside.find('-') - 1));
      if (end == std::string_view::npos) break;
      i = end;
    } else if (c == '%') {
      v *= 100;  // may pass the largest double: no digits then (below)
      out.push_back('%');
    } else if (c == '@' || StartsNoCase(section.substr(i), "general")) {
      if (!placed) {
        placed = true;
        patternAt = out.size();
      }
      if (c != '@') i += 6;
    } else if (IsPlaceholder(c) ||
               (c == '.' && i + 1 < section.size() && IsPlaceholder(section[i + 1]))) {
      if (placed) continue;  // a second group of digits (a fraction's): shown with the first
      placed = true;
      patternAt = out.size();
      size_t j = i;
      while (j < section.size()) {
        const char d = section[j];
        if ((d == 'E' || d == 'e') && j + 1 < section.size() &&
            (section[j + 1] == '+' || section[j + 1] == '-')) {
          pattern.append(section.substr(j, 2));
          j += 2;
        } else if (IsPlaceholder(d) || d == '.' || d == ',') {
          pattern.push_back(d);
          ++j;
        } else {
          break;
        }
      }
      i = j - 1;
    } else {
      out.push_back(c);
    }
  }
  if (!placed && !out.empty()) return out;  // a section of text only
  if (!std::isfinite(v)) return "#NUM!";
  const std::string digits = pattern.empty() ? FormatGeneralNumber(v) : FormatPattern(v, pattern);
  out.insert(placed ? patternAt : out.size(), digits);
  if (minus) out.insert(0, "-");
  return out;
}

std::string FormatSerialDate(double serial, CellValueKind kind, bool date1904) {
  // The last date a sheet can show is 9999-12-31: serial 2958465, or 2957003 counted from 1904.
  const long long lastDay = date1904 ? 2957003 : 2958465;
  if (!std::isfinite(serial) || serial < 0 || serial >= static_cast<double>(lastDay + 1)) {
    return FormatGeneralNumber(serial);  // outside the dates a sheet can show
  }
  long long seconds = std::llround(serial * 86400.0);
  long long days = seconds / 86400;
  if (days > lastDay) return FormatGeneralNumber(serial);  // rounded up past the last second
  const long long inDay = seconds % 86400;
  char time[32];
  if (kind == CellValueKind::Time) {
    // Times of more than a day are elapsed times: the hours go on counting.
    std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return time;
  }
  std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", inDay / 3600, inDay / 60 % 60,
                inDay % 60);
  char date[32];
  if (!date1904 && days == 60) {
    std::snprintf(date, sizeof date, "1900-02-29");  // the day the 1900 system counts wrongly
  } else {
    // 1900 system: day 1 is 1900-01-01 and day 61 is 1900-03-01 (after the day that never was).
    long long fromEpoch;
    if (date1904) {
      fromEpoch = days - 24107;  // 1904-01-01 is 24107 days before 1970-01-01
    } else {
      fromEpoch = days - (days < 60 ? 25568 : 25569);
    }
    int y, m, d;
    CivilFromDays(fromEpoch, y, m, d);
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", y, m, d);
  }
  if (kind == CellValueKind::Date) return date;
  return std::string(date) + " " + time;
}

std::string FormatIsoDateTime(std::string_view iso) {
  const size_t t = iso.find('T');
  std::string date(iso.substr(0, t));
  if (t == std::string_view::npos) return date;
  std::string_view time = iso.substr(t + 1);
  time = time.substr(0, std::min(time.size(), size_t{8}));  // no fractions or zone
  if (time == "00:00:00") return date;
  return date + " " + std::string(time);
}

std::string FormatIsoDuration(std::string_view duration) {
  // [-]P[nD][T[nH][nM][n[.n]S]] (weeks too); days count into the hours. Anything else, and a
  // duration too long to count in seconds, is shown as written.
  const std::string written(duration);
  std::string_view d = TrimView(duration);
  const bool negative = !d.empty() && d.front() == '-';
  if (negative) d.remove_prefix(1);
  if (d.empty() || AsciiUpper(d.front()) != 'P') return written;
  d.remove_prefix(1);
  constexpr uint64_t kMaxSeconds = uint64_t{1} << 62;
  uint64_t total = 0;
  double fraction = 0;
  bool inTime = false;
  bool any = false;
  while (!d.empty()) {
    if (AsciiUpper(d.front()) == 'T' && !inTime) {
      inTime = true;
      d.remove_prefix(1);
      continue;
    }
    uint64_t n = 0;
    const auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), n);
    if (ec != std::errc() || n > kMaxSeconds) return written;
    d.remove_prefix(static_cast<size_t>(end - d.data()));
    double part = 0;
    if (!d.empty() && (d.front() == '.' || d.front() == ',')) {
      size_t k = 1;
      while (k < d.size() && IsAsciiDigit(d[k])) ++k;
      part = std::atof(("0." + std::string(d.substr(1, k - 1))).c_str());
      d.remove_prefix(k);
    }
    if (d.empty()) return written;
    const char unit = AsciiUpper(d.front());
    d.remove_prefix(1);
    uint64_t scale = 0;
    if (!inTime && unit == 'W') {
      scale = 7 * 86400;
    } else if (!inTime && unit == 'D') {
      scale = 86400;
    } else if (inTime && unit == 'H') {
      scale = 3600;
    } else if (inTime && unit == 'M') {
      scale = 60;
    } else if (inTime && unit == 'S') {
      scale = 1;
    } else {
      return written;  // years and months have no fixed length
    }
    if (n > (kMaxSeconds - total) / scale) return written;
    total += n * scale;
    fraction += part * static_cast<double>(scale);
    any = true;
  }
  if (!any) return written;
  const uint64_t whole = static_cast<uint64_t>(std::floor(fraction));
  total += whole + (std::llround(fraction - static_cast<double>(whole)) != 0 ? 1 : 0);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%02llu:%02llu:%02llu", negative ? "-" : "",
                static_cast<unsigned long long>(total / 3600),
                static_cast<unsigned long long>(total / 60 % 60),
                static_cast<unsigned long long>(total % 60));
  return buf;
}

}  // namespace kelvora
