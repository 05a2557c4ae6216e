// A reader of JSON text that walks it in place, value by value, without building a tree: the
// caller asks for what it expects next, and anything it does not want is skipped. A document of
// any size then costs only what the caller keeps of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

class JsonReader {
 public:
  enum class Type { Object, Array, String, Number, Bool, Null, Invalid };

  explicit JsonReader(std::string_view text) : text_(text) {}

  // The kind of the next value (white space skipped), Invalid at the end or before anything else.
  Type Peek();
  // Enters an object; then NextMember gives each key in turn (false after the last one, the
  // closing brace taken, or on an error).
  bool BeginObject();
  bool NextMember(std::string& key);
  // Enters an array; then NextElement is true before each element.
  bool BeginArray();
  bool NextElement();
  // A string (UTF-8, escapes resolved; a lone surrogate becomes U+FFFD) or a number.
  bool ReadString(std::string& utf8);
  bool ReadNumber(double& value);
  // Passes over any one value, however nested (to a depth of 512).
  bool Skip();
  // True when nothing but white space follows.
  bool AtEnd();

  bool Failed() const { return !error_.empty(); }
  // What is wrong and where (a byte offset), once something was.
  const std::string& Error() const { return error_; }

 private:
  void SkipSpace();
  bool Fail(const char* what);
  bool Expect(char c);
  // After a value inside a container: a comma or the closing bracket.
  bool NextInContainer(char close);
  bool ReadCodePoint(unsigned& cp);

  std::string_view text_;
  size_t pos_ = 0;
  std::vector<bool> first_;  // per open container: no element read yet
  std::string error_;
};

}  // namespace kelvora
