#include "document/code_form.h"

#include <array>

#include "platform/text_util.h"

namespace kelvora {
namespace {

constexpr std::array<const char*, CODE_KIND_COUNT> kNames = {"datamatrix", "datamatrix-rect", "qr",
                                                             "microqr", "code128"};

bool IsLead(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}

bool IsKindChar(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-'; }

// The longest kind name, and the digits a module size may have.
constexpr size_t kLongestName = 15;
constexpr size_t kModuleDigits = 6;

}  // namespace

const char* CodeKindName(CodeKind kind) {
  const auto i = static_cast<size_t>(kind);
  return i < kNames.size() ? kNames[i] : "";
}

std::optional<CodeKind> CodeKindFromName(std::string_view name) {
  for (size_t k = 0; k < kNames.size(); ++k) {
    const std::string_view n = kNames[k];
    if (n.size() != name.size()) continue;
    bool same = true;
    for (size_t j = 0; j < n.size() && same; ++j) same = AsciiLower(name[j]) == n[j];
    if (same) return static_cast<CodeKind>(k);
  }
  return std::nullopt;
}

std::optional<CodeFormScan> ScanCodeForm(std::string_view t, size_t i) {
  if (i + 1 >= t.size() || t[i] != '\\' || t[i + 1] != '[') return std::nullopt;
  size_t p = i + 2;
  const size_t nameStart = p;
  while (p < t.size() && p - nameStart <= kLongestName && IsKindChar(t[p])) ++p;
  const std::optional<CodeKind> kind = CodeKindFromName(t.substr(nameStart, p - nameStart));
  if (!kind || p >= t.size()) return std::nullopt;
  CodeFormScan scan;
  scan.kind = *kind;
  if (t[p] == ',') {
    const size_t digits = ++p;
    long module = 0;
    while (p < t.size() && IsAsciiDigit(t[p]) && p - digits < kModuleDigits) {
      module = 10 * module + (t[p] - '0');
      ++p;
    }
    if (p == digits) return std::nullopt;
    scan.module = module;
  }
  if (p >= t.size() || t[p] != ':') return std::nullopt;
  scan.dataStart = ++p;
  while (p < t.size()) {
    if (t[p] == '\\' && p + 1 < t.size()) {
      if (t[p + 1] == ']') {
        scan.dataLength = p - scan.dataStart;
        scan.length = p + 2 - i;
        return scan;
      }
      // "\\" is one backslash: the bracket after it is data.
      p += t[p + 1] == '\\' ? 2 : 1;
    } else if (IsLead(t[p]) && p + 1 < t.size()) {
      p += 2;
    } else {
      ++p;
    }
  }
  return std::nullopt;
}

std::string MakeCodeForm(CodeKind kind, int module, std::string_view data) {
  std::string out = "\\[";
  out += CodeKindName(kind);
  if (module != CODE_MODULE_DEFAULT) out += "," + std::to_string(module);
  out += ':';
  for (size_t p = 0; p < data.size();) {
    const char c = data[p];
    if (c == '\\') {
      // "\\" stays; a backslash before "]" or at the end would join the closing "\]".
      if (p + 1 < data.size() && data[p + 1] == '\\') {
        out += "\\\\";
        p += 2;
      } else {
        out += (p + 1 == data.size() || data[p + 1] == ']') ? "\\\\" : "\\";
        ++p;
      }
    } else if (IsLead(c)) {
      if (p + 1 == data.size()) {
        out += '?';
        break;
      }
      out.append(data.substr(p, 2));
      p += 2;
    } else {
      out += c;
      ++p;
    }
  }
  out += "\\]";
  return out;
}

}  // namespace kelvora
