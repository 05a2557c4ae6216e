/*
 * Implements the pull reader. Each call starts by skipping white space and then advances over one
 * piece of the text. The first failure stores its reason with the byte offset, and after that
 * every reading call returns false or Invalid. Open containers are tracked by a stack of flags
 * saying whether no element has been read yet, which tells NextInContainer whether a comma must
 * come. Strings are copied in plain runs with escapes resolved in between. Numbers are checked
 * against the JSON grammar before from_chars converts them.
 */
#include "cli/json_reader.h"

#include <charconv>
#include <cmath>

#include "platform/utf8.h"

namespace kelvora {
namespace {

// Bounds the container stack. Skip recurses once per nesting level, so this also bounds its
// recursion depth.
constexpr size_t kMaxDepth = 512;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes a code point in 1 to 4 bytes. For example, U+00E9 is below 0x800 and becomes 0xC0|3 =
// 0xC3 followed by 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

bool JsonReader::Fail(const char* what) {
  // Only the first failure is kept, so the reason names where reading first went wrong, not a
  // later consequence of it.
  if (error_.empty()) error_ = std::string(what) + " at offset " + std::to_string(pos_);
  return false;
}

void JsonReader::SkipSpace() {
  while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
}

bool JsonReader::Expect(char c) {
  SkipSpace();
  if (pos_ >= text_.size() || text_[pos_] != c) {
    return Fail(pos_ >= text_.size() ? "unexpected end of the document" : "unexpected character");
  }
  ++pos_;
  return true;
}

// Decides by the first character alone. Whether a literal or number is well formed is found out
// only when it is read or skipped.
JsonReader::Type JsonReader::Peek() {
  if (Failed()) return Type::Invalid;
  SkipSpace();
  if (pos_ >= text_.size()) return Type::Invalid;
  switch (text_[pos_]) {
    case '{':
      return Type::Object;
    case '[':
      return Type::Array;
    case '"':
      return Type::String;
    case 't':
    case 'f':
      return Type::Bool;
    case 'n':
      return Type::Null;
    default:
      return text_[pos_] == '-' || IsDigit(text_[pos_]) ? Type::Number : Type::Invalid;
  }
}

bool JsonReader::BeginObject() {
  if (Failed() || !Expect('{')) return false;
  if (first_.size() >= kMaxDepth) return Fail("too deeply nested");
  first_.push_back(true);
  return true;
}

bool JsonReader::BeginArray() {
  if (Failed() || !Expect('[')) return false;
  if (first_.size() >= kMaxDepth) return Fail("too deeply nested");
  first_.push_back(true);
  return true;
}

// Returns true before each element. It returns false at the closing bracket, which it consumes
// while popping the container, and also on failure. With no container open it returns false
// without recording an error.
bool JsonReader::NextInContainer(char close) {
  if (Failed() || first_.empty()) return false;
  SkipSpace();
  if (pos_ >= text_.size()) return Fail("unexpected end of the document");
  if (text_[pos_] == close) {
    ++pos_;
    first_.pop_back();
    return false;
  }
  if (!first_.back()) {
    if (text_[pos_] != ',') return Fail("missing comma");
    ++pos_;
  }
  // From here on, this container needs a comma before each further element.
  first_.back() = false;
  return true;
}

bool JsonReader::NextMember(std::string& key) {
  if (!NextInContainer('}')) return false;
  // The colon after the key is consumed too, so the member's value is what comes next.
  if (Peek() != Type::String) return Fail("a key must be a string");
  return ReadString(key) && Expect(':');
}

bool JsonReader::NextElement() { return NextInContainer(']'); }

bool JsonReader::ReadCodePoint(unsigned& cp) {
  // Reads exactly four hex digits. For 00e9 the value builds up as 0, 0, 14, then 14*16+9 = 233.
  if (pos_ + 4 > text_.size()) return Fail("unexpected end of the document");
  cp = 0;
  for (int k = 0; k < 4; ++k) {
    const int v = HexValue(text_[pos_++]);
    if (v < 0) return Fail("invalid escape");
    cp = cp * 16 + static_cast<unsigned>(v);
  }
  return true;
}

bool JsonReader::ReadString(std::string& out) {
  out.clear();
  if (Failed() || !Expect('"')) return false;
  const size_t start = pos_;
  // Plain runs are taken whole; escapes one by one.
  size_t run = pos_;
  for (;;) {
    if (pos_ >= text_.size()) return Fail("unterminated string");
    const char c = text_[pos_];
    if (c == '"' || c == '\\') {
      out.append(text_.substr(run, pos_ - run));
      if (c == '"') {
        ++pos_;
        break;
      }
      if (++pos_ >= text_.size()) return Fail("unterminated string");
      const char e = text_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out.push_back(e);
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          unsigned cp = 0;
          if (!ReadCodePoint(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF && pos_ + 6 <= text_.size() && text_[pos_] == '\\' &&
              text_[pos_ + 1] == 'u') {
            const size_t back = pos_;
            pos_ += 2;
            unsigned low = 0;
            if (!ReadCodePoint(low)) return false;
            if (low >= 0xDC00 && low <= 0xDFFF) {
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else {
              pos_ = back;  // the next escape stands on its own
            }
          }
          if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a surrogate without its partner
          AppendUtf8(out, cp);
          break;
        }
        default:
          return Fail("invalid escape");
      }
      run = pos_;
      continue;
    }
    // Raw bytes below 0x20 are not allowed inside a JSON string; they must be written as escapes.
    if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
    ++pos_;
  }
  // The UTF-8 check covers the raw bytes between the quotes, escapes as written, not the decoded
  // result.
  if (!IsValidUtf8(text_.substr(start, pos_ - 1 - start))) {
    return Fail("invalid UTF-8 in a string");
  }
  return true;
}

bool JsonReader::ReadNumber(double& value) {
  if (Peek() != Type::Number) return Fail("a number was expected");
  const size_t start = pos_;
  if (text_[pos_] == '-') ++pos_;
  auto digits = [&] {
    const size_t from = pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    return pos_ > from;
  };
  // A leading zero stands alone: in 012 the number ends after the 0 and the 1 is left for the next
  // read.
  if (pos_ < text_.size() && text_[pos_] == '0') {
    ++pos_;
  } else if (!digits()) {
    return Fail("invalid number");
  }
  if (pos_ < text_.size() && text_[pos_] == '.') {
    ++pos_;
    if (!digits()) return Fail("invalid number");
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    if (!digits()) return Fail("invalid number");
  }
  // from_chars converts exactly the span the grammar accepted. A value too large for a double,
  // such as 1e400, fails here as out of range.
  const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
  if (ec != std::errc() || !std::isfinite(value)) return Fail("number out of range");
  return end == text_.data() + pos_ || Fail("invalid number");
}

bool JsonReader::Skip() {
  switch (Peek()) {
    case Type::Object: {
      if (!BeginObject()) return false;
      std::string key;
      while (NextMember(key)) {
        if (!Skip()) return false;
      }
      return !Failed();
    }
    case Type::Array:
      if (!BeginArray()) return false;
      while (NextElement()) {
        if (!Skip()) return false;
      }
      return !Failed();
    case Type::String: {
      std::string s;
      return ReadString(s);
    }
    case Type::Number: {
      double v = 0;
      return ReadNumber(v);
    }
    case Type::Bool:
    case Type::Null:
      // Peek only saw t, f or n, so the whole word must follow. For example, tru fails as an
      // invalid value.
      for (std::string_view word : {"true", "false", "null"}) {
        if (text_.substr(pos_, word.size()) == word) {
          pos_ += word.size();
          return true;
        }
      }
      return Fail("invalid value");
    case Type::Invalid:
      break;
  }
  return Fail(pos_ >= text_.size() ? "unexpected end of the document" : "invalid value");
}

bool JsonReader::AtEnd() {
  SkipSpace();
  return !Failed() && pos_ == text_.size();
}

}  // namespace kelvora
