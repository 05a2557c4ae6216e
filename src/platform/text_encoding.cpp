#include "platform/text_encoding.h"

#include <uchardet.h>

#include <cstdint>
#include <memory>

#include "platform/gbk.h"
#include "platform/utf8.h"

namespace kelvora {
namespace {

// The detector reads this much of a text; the rest adds nothing to its guess but time.
constexpr size_t kDetectorSample = 64 * 1024;

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool IsGbkLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool IsGbkTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// GB2312 rows people write Chinese with: the hanzi (B0..F7), punctuation (A1) and full-width
// forms (A3).
bool IsChineseGbk(unsigned char lead, unsigned char trail) {
  if (trail < 0xA1 || trail > 0xFE) return false;
  return (lead >= 0xB0 && lead <= 0xF7) || lead == 0xA1 || lead == 0xA3;
}

bool IsChineseCodePoint(uint32_t c) {
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

struct Share {
  size_t chinese = 0;
  size_t total = 0;
};

// Of the double-byte characters of the GBK reading, how many are common Chinese ones.
Share GbkShare(std::string_view s) {
  Share r;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) continue;
    if (IsGbkLead(b) && i + 1 < s.size()) {
      const auto t = static_cast<unsigned char>(s[i + 1]);
      ++r.total;
      if (IsChineseGbk(b, t)) ++r.chinese;
      ++i;
    }
  }
  return r;
}

// Of the characters above ASCII of the UTF-8 reading (valid UTF-8), how many are Chinese ones.
Share Utf8Share(std::string_view s) {
  Share r;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    uint32_t c = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < len && i + k < s.size(); ++k) c = (c << 6) | (p[i + k] & 0x3F);
    ++r.total;
    if (IsChineseCodePoint(c)) ++r.chinese;
    i += len;
  }
  return r;
}

// Text that reads as both: its GBK reading is all common Chinese characters and its UTF-8 reading
// has none ("1路" against "1·", "一号" against Cyrillic and phonetic letters).
bool LooksChineseOnlyAsGbk(std::string_view s) {
  const Share gbk = GbkShare(s);
  return gbk.total > 0 && gbk.chinese == gbk.total && Utf8Share(s).chinese == 0;
}

// True when the character set detector takes the text for one of the Chinese GB sets.
bool DetectorSaysGb(std::string_view s) {
  std::unique_ptr<uchardet, void (*)(uchardet_t)> ud(uchardet_new(), uchardet_delete);
  if (!ud) return false;
  const std::string_view sample = s.substr(0, kDetectorSample);
  if (uchardet_handle_data(ud.get(), sample.data(), sample.size()) != 0) return false;
  uchardet_data_end(ud.get());
  const std::string_view name = uchardet_get_charset(ud.get());
  return name.rfind("GB", 0) == 0 || name.rfind("HZ", 0) == 0;
}

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// UTF-16 code units (after the mark) to UTF-8; a lone surrogate or a cut last unit gives U+FFFD,
// which GBK does not hold, so it ends as "?".
std::string Utf16ToUtf8(std::string_view s, bool bigEndian) {
  constexpr uint32_t kReplacement = 0xFFFD;
  std::string out;
  out.reserve(s.size() * 3 / 2);
  auto unit = [&](size_t i) -> uint32_t {
    const auto a = static_cast<unsigned char>(s[i]);
    const auto b = static_cast<unsigned char>(s[i + 1]);
    return bigEndian ? (a << 8) | b : (b << 8) | a;
  };
  size_t i = 0;
  for (; i + 1 < s.size(); i += 2) {
    const uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
  }
  if (i < s.size()) AppendUtf8(out, kReplacement);
  return out;
}

}  // namespace

bool IsValidGbk(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b <= 0x80) continue;
    if (!IsGbkLead(b) || i + 1 >= s.size() || !IsGbkTrail(static_cast<unsigned char>(s[i + 1]))) {
      return false;
    }
    ++i;
  }
  return true;
}

TextEncoding DetectTextEncoding(std::string_view bytes) {
  if (HasUtf8Bom(bytes)) return TextEncoding::Utf8Bom;
  if (bytes.size() >= 2) {
    const auto a = static_cast<unsigned char>(bytes[0]);
    const auto b = static_cast<unsigned char>(bytes[1]);
    if (a == 0xFF && b == 0xFE) return TextEncoding::Utf16Le;
    if (a == 0xFE && b == 0xFF) return TextEncoding::Utf16Be;
  }
  if (IsAscii(bytes)) return TextEncoding::Ascii;
  const bool utf8 = IsValidUtf8(bytes);
  const bool gbk = IsValidGbk(bytes);
  if (utf8 != gbk) return utf8 ? TextEncoding::Utf8 : TextEncoding::Gbk;
  // Neither: what the program has always taken.
  if (!utf8) return TextEncoding::Gbk;
  if (LooksChineseOnlyAsGbk(bytes) || DetectorSaysGb(bytes)) {
    return TextEncoding::Gbk;
  }
  return TextEncoding::Utf8;
}

std::string ConvertTextToGbk(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return Utf8ToGbk(bytes);
    case TextEncoding::Utf8Bom:
      return Utf8ToGbk(bytes.substr(3));
    case TextEncoding::Utf16Le:
      return Utf8ToGbk(Utf16ToUtf8(bytes.substr(2), false));
    case TextEncoding::Utf16Be:
      return Utf8ToGbk(Utf16ToUtf8(bytes.substr(2), true));
    case TextEncoding::Ascii:
    case TextEncoding::Gbk:
      break;
  }
  return std::string(bytes);
}

const char* TextEncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Ascii:
      return "ASCII";
    case TextEncoding::Gbk:
      return "GBK";
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Utf8Bom:
      return "UTF-8 with BOM";
    case TextEncoding::Utf16Le:
      return "UTF-16LE";
    case TextEncoding::Utf16Be:
      return "UTF-16BE";
  }
  return "";
}

}  // namespace kelvora
