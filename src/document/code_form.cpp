#include "document/code_form.h"

#include <algorithm>
#include <array>

#include "platform/text_util.h"

namespace kelvora {
namespace {

constexpr std::array<const char*, CODE_KIND_COUNT> kNames = {"datamatrix", "datamatrix-rect", "qr",
                                                             "microqr", "code128"};

// As page text reads a character in graphic mode: a byte from 0x81 on takes the next with it.
bool IsLead(char c) { return static_cast<unsigned char>(c) >= 0x81; }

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

namespace {

// The head "\[KIND:" or "\[KIND,N:" at `i`: the form's kind and module, and where its data
// starts; nullopt when the bytes there are none.
std::optional<CodeFormScan> ScanHead(std::string_view t, size_t i) {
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
  scan.dataStart = p + 1;
  return scan;
}

// The longest a form can be: its head and its data.
constexpr size_t kLongestForm = 2 + kLongestName + 1 + kModuleDigits + 1 + CODE_FORM_DATA_MAX + 2;

}  // namespace

std::optional<CodeFormScan> ScanCodeForm(std::string_view t, size_t i) {
  std::optional<CodeFormScan> scan = ScanHead(t, i);
  if (!scan) return std::nullopt;
  size_t p = scan->dataStart;
  const size_t last = std::min(t.size(), scan->dataStart + CODE_FORM_DATA_MAX + 2);
  while (p < last) {
    if (t[p] == '\\' && p + 1 < t.size()) {
      if (t[p + 1] == ']') {
        if (p - scan->dataStart > CODE_FORM_DATA_MAX) return std::nullopt;
        scan->dataLength = p - scan->dataStart;
        scan->length = p + 2 - i;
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

size_t CodeFormTracker::FormAcross(size_t i) const {
  if (open_.empty() || i >= t_.size()) return 0;
  // The end of the form(s) begun: the first "\]" from here on, read as the walk reads.
  size_t end = 0;
  if (backslash_ && t_[i] == ']') {
    end = i + 1;
  } else {
    bool second = second_;
    const size_t last = std::min(t_.size(), open_.back().dataStart + CODE_FORM_DATA_MAX + 2);
    for (size_t p = i; p < last && end == 0; ++p) {
      if (t_[p] == '\r' || t_[p] == '\n') break;
      if (second) {
        second = false;
      } else if (IsLead(t_[p])) {
        second = true;
      } else if (t_[p] == '\\' && p + 1 < t_.size()) {
        if (t_[p + 1] == ']') end = p + 2;
        second = t_[p + 1] == '\\';
      }
    }
  }
  if (end == 0) return 0;
  // The form is the oldest one begun whose data that end keeps within bounds.
  for (const Open& o : open_) {
    if (end - 2 - o.dataStart <= CODE_FORM_DATA_MAX) return end;
  }
  return 0;
}

void CodeFormTracker::Take(size_t i) {
  const char c = t_[i];
  const bool wasBackslash = backslash_;
  backslash_ = false;
  if (c == '\r' || c == '\n') {
    second_ = false;
    open_.clear();
    return;
  }
  if (second_) {
    second_ = false;
    return;
  }
  if (wasBackslash && c == ']') {
    open_.clear();
    return;
  }
  if (IsLead(c)) {
    second_ = true;
  } else if (c == '\\' && i + 1 < t_.size()) {
    if (t_[i + 1] == '\\') {
      second_ = true;
    } else {
      backslash_ = true;
      if (const std::optional<CodeFormScan> head = ScanHead(t_, i)) {
        // Forms begun too far back can no longer close.
        while (!open_.empty() && i - open_.front().start > kLongestForm) open_.erase(open_.begin());
        open_.push_back({i, head->dataStart});
      }
    }
  }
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
