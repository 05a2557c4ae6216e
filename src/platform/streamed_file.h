// A file written piece by piece that takes the place of its target only when it is committed:
// until then the old file (if any) stays as it was, and a file given up is removed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvora {

class StreamedFile {
 public:
  explicit StreamedFile(std::string path);
  // Removes the unfinished file unless it was committed.
  ~StreamedFile();
  StreamedFile(const StreamedFile&) = delete;
  StreamedFile& operator=(const StreamedFile&) = delete;

  // Makes the new file beside the target (following a symbolic link to it). False when the
  // target is not a regular file, may not be written, or its folder takes no new file.
  bool Open();
  // Adds bytes (buffered). False once a write has failed; nothing more is taken then.
  bool Write(std::string_view bytes);
  // Flushes, syncs and renames the new file over the target. False on any failure; the target
  // is then left as it was.
  bool Commit();

  uint64_t Size() const { return size_; }
  bool Failed() const { return failed_; }

 private:
  bool Flush();

  const std::string path_;
  std::string target_;
  std::string tempName_;
  int fd_ = -1;
  std::string buffer_;
  uint64_t size_ = 0;
  bool failed_ = false;
};

}  // namespace kelvora
