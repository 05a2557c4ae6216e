// The files inside a compiled help file (.chm), read with chmlib.
//
// chmlib trusts the file's headers: a damaged or hostile .chm can crash it or make it allocate
// without bound. So the file is read in a child process that hands every file object back over a
// pipe, with a time limit and a size limit; a crash or a hang there only means "cannot be read".
// After Open nothing touches the file again: objects are served from memory.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

class ChmReader {
 public:
  struct Limits {
    std::size_t maxTotalBytes = 64u << 20;  // all objects together
    std::chrono::milliseconds timeout{10000};
  };

  // Reads every file object of `path`; false when the file is missing, is no .chm, is damaged,
  // or breaks a limit (the reader is then empty and Error() says why).
  bool Open(const std::string& path);
  bool Open(const std::string& path, const Limits& limits);
  bool IsOpen() const { return open_; }
  const std::string& Error() const { return error_; }

  // The object named `name` ("/index.htm" or "index.htm"). Names are matched exactly first, then
  // without regard to ASCII case, as help links are.
  std::optional<std::string> Read(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  std::vector<std::string> Names() const;

  // Whether this build can read .chm files at all.
  static bool Available();

 private:
  const std::string* Find(std::string_view name) const;
  bool Fail(std::string why);

  std::map<std::string, std::string> objects_;
  bool open_ = false;
  std::string error_;
};

// The objects as the reading child sends them: per object a 4-byte name length, the name, an
// 8-byte size and the bytes, then an end mark. False when the stream is cut short or malformed.
// The child runs a library that trusts the file, so its answer is read as outside input.
bool ParseChmObjectStream(std::string_view stream, std::map<std::string, std::string>& objects);

}  // namespace kelvora
