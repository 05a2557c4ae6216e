// The data of a CUPS job as the backend gets it: a file CUPS names, or standard input kept in a
// temporary file (the data is read twice: checked whole, then sent). It is a label project file
// (recognised by its identifier) or a printer stream.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

class JobFile {
 public:
  JobFile() = default;
  ~JobFile();  // a temporary copy is removed
  JobFile(const JobFile&) = delete;
  JobFile& operator=(const JobFile&) = delete;

  // The file CUPS named.
  void UsePath(std::string path) { path_ = std::move(path); }
  // Copies descriptor `fd` (standard input) into a new file in `folder`. False with the reason;
  // `stop` is polled when a read is interrupted (a cancel).
  bool CopyFrom(int fd, const std::string& folder, const volatile int& stop, std::string& error);

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  bool temporary_ = false;
};

enum class JobKind { Empty, LabelFile, Stream, Foreign, Unreadable };

// A label project file starts with the length 25 and "THISISFORORBLABELPROJECT" and a zero byte;
// a printer stream starts with ESC, as every job's first command does (it is decoded whole
// before a byte is sent). Anything else (a text, a PostScript or PDF file) is Foreign: not a
// job for this printer.
JobKind ClassifyJob(const std::string& path);
// The same for the first bytes of a job (at least 2 + sizeof LAB_IDENTIFIER when there are that
// many).
JobKind ClassifyJobHead(std::string_view head);

// The copies CUPS gives the backend (its fifth argument): a whole number 1..9999, as CUPS's own
// limit. Nothing, with the reason, for anything else (0, -1, abc, 10^12).
std::optional<int> ParseCopies(std::string_view text, std::string& error);

// A job prints at most 10 copies at a time: the copies of each round (10, 10, 5 for 25).
std::vector<int> CopyRounds(int copies);

// The options of kelvora-cli stream that the CUPS job options stand for: copies (1..10, more is
// held to 10 with a warning in `notes`), kelvora-mode=text|graphic, kelvora-clear=0|1,
// kelvora-replace-font=ITEM, kelvora-data-only. Nothing, with the reason, for a value those
// options do not take.
std::optional<std::vector<std::string>> StreamOptionsOf(const std::string& cupsOptions, int copies,
                                                        std::vector<std::string>& notes,
                                                        std::string& error);

}  // namespace kelvora
