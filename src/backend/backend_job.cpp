/*
 * Gets a CUPS job's data into a file that can be read more than once, tells its kind from its
 * first bytes, and turns the job's copies and CUPS options into arguments of the stream command.
 * JobFile either names the file CUPS gave or owns a temporary copy of standard input, which its
 * destructor deletes. ClassifyJob reads only the head of that file and hands it to
 * ClassifyJobHead. ParseCopies, CopyRounds and StreamOptionsOf report a refusal through an error
 * string and an empty result.
 */
#include "backend/backend_job.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "document/label_file.h"
#include "platform/regular_file.h"
#include "print/stream/data_stream.h"

namespace kelvora {

// Only a file made by CopyFrom is deleted; a path given through UsePath is left in place, and a
// failing unlink is ignored.
JobFile::~JobFile() {
  if (temporary_) ::unlink(path_.c_str());
}

bool JobFile::CopyFrom(int fd, const std::string& folder, const volatile int& stop,
                       std::string& error) {
  // mkostemp replaces the trailing XXXXXX in place and creates the file, so `name` holds the real
  // path afterwards; O_CLOEXEC keeps the descriptor out of any child process.
  std::string name = folder + "/kelvora-job-XXXXXX";
  const int out = ::mkostemp(name.data(), O_CLOEXEC);
  if (out < 0) {
    error = "cannot make a file in " + folder + ": " + std::strerror(errno);
    return false;
  }
  // The path is recorded before any data is copied, so the destructor removes the file even when a
  // read or write below fails.
  path_ = name;
  temporary_ = true;
  char buf[64 * 1024];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // An interrupted read is retried unless `stop` is set; then the EINTR falls through to the
    // error branch, which reports "cancelled".
    if (n < 0 && errno == EINTR && !stop) continue;
    if (n < 0) {
      error = stop ? "cancelled" : std::string("cannot read the job: ") + std::strerror(errno);
      ok = false;
      break;
    }
    if (n == 0) break;
    // write may take fewer bytes than asked; the loop resumes from `done` until the whole chunk is
    // out, and a write returning 0 counts as a failure so the loop cannot spin.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        error = std::string("cannot keep the job: ") + std::strerror(errno);
        ::close(out);
        return false;
      }
      done += w;
    }
  }
  ::close(out);
  return ok;
}

JobKind ClassifyJob(const std::string& path) {
  off_t size = 0;
  const int fd = OpenRegularFile(path, &size);
  if (fd < 0) return JobKind::Unreadable;
  // 2 length bytes, the identifier and its zero byte.
  std::string head(2 + sizeof LAB_IDENTIFIER, '\0');
  ssize_t got = 0;
  // A short file ends the loop at end of file and a read error keeps the bytes already read; only
  // `got` bytes are classified, so a zero-length file is Empty.
  while (got < static_cast<ssize_t>(head.size())) {
    const ssize_t n = ::read(fd, head.data() + got, head.size() - static_cast<size_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  ::close(fd);
  return ClassifyJobHead(std::string_view(head).substr(0, static_cast<size_t>(got)));
}

JobKind ClassifyJobHead(std::string_view head) {
  if (head.empty()) return JobKind::Empty;
  // The expected head is a zero byte, a byte holding sizeof LAB_IDENTIFIER, then the identifier; a
  // head shorter than that fails the comparison and is judged by its first byte alone.
  std::string lab = std::string("\0", 1) + static_cast<char>(sizeof LAB_IDENTIFIER);
  lab.append(LAB_IDENTIFIER, sizeof LAB_IDENTIFIER);  // with its zero byte
  if (head.substr(0, lab.size()) == lab) return JobKind::LabelFile;
  return head[0] == PRINTER_ESC ? JobKind::Stream : JobKind::Foreign;
}

std::optional<int> ParseCopies(std::string_view text, std::string& error) {
  constexpr int kMost = 9999;
  long long n = 0;
  bool digits = !text.empty();
  for (char c : text) {
    if (c < '0' || c > '9') {
      digits = false;
      break;
    }
    // Capping at kMost + 1 keeps n from overflowing on a long digit string while keeping it out of
    // range: "1000000000000" stops at 10000 and is refused; leading zeros pass, so "007" gives 7.
    n = std::min<long long>(n * 10 + (c - '0'), kMost + 1LL);
  }
  if (!digits || n < 1 || n > kMost) {
    error = "copies \"" + std::string(text) + "\": not a number of copies (1.." +
            std::to_string(kMost) + ")";
    return std::nullopt;
  }
  return static_cast<int>(n);
}

std::vector<int> CopyRounds(int copies) {
  std::vector<int> rounds;
  // Each round takes 10 until fewer remain, so 23 gives 10, 10, 3; a count of 0 or less gives no
  // rounds at all.
  for (int left = copies; left > 0; left -= 10) rounds.push_back(std::min(left, 10));
  return rounds;
}

std::optional<std::vector<std::string>> StreamOptionsOf(const std::string& cupsOptions, int copies,
                                                        std::vector<std::string>& notes,
                                                        std::string& error) {
  cups_option_t* options = nullptr;
  const int count = cupsParseOptions(cupsOptions.c_str(), 0, &options);
  auto value = [&](const char* name) -> const char* { return cupsGetOption(name, count, options); };
  std::vector<std::string> args;
  bool ok = true;
  if (copies > 10) {
    notes.push_back("copies " + std::to_string(copies) + " held to 10, the most a job prints");
  }
  // The copies are held to 1..10 whatever was passed: 0 becomes 1 and 25 becomes 10.
  args.insert(args.end(), {"--copies", std::to_string(std::max(1, std::min(copies, 10)))});
  if (const char* mode = value("kelvora-mode")) {
    if (std::strcmp(mode, "text") != 0 && std::strcmp(mode, "graphic") != 0) {
      error = std::string("kelvora-mode=") + mode + ": text or graphic";
      ok = false;
    }
    args.insert(args.end(), {"--mode", mode});
  }
  if (const char* clear = value("kelvora-clear")) {
    if (std::strcmp(clear, "0") != 0 && std::strcmp(clear, "1") != 0) {
      error = std::string("kelvora-clear=") + clear + ": 0 or 1";
      ok = false;
    }
    args.insert(args.end(), {"--clear", clear});
  }
  if (const char* item = value("kelvora-replace-font")) {
    args.insert(args.end(), {"--replace-font", item});
  }
  if (const char* dataOnly = value("kelvora-data-only")) {
    const std::string v = dataOnly;
    // An empty value counts as true, so the option given without a value turns data-only on.
    if (v.empty() || v == "true" || v == "1" || v == "yes" || v == "on") {
      args.push_back("--data-only");
    } else if (v != "false" && v != "0" && v != "no" && v != "off") {
      error = "kelvora-data-only=" + v + ": true or false";
      ok = false;
    }
  }
  cupsFreeOptions(count, options);
  // Every option is checked even after a bad one, so with several bad values `error` keeps the
  // last; the parsed options are freed before either result is returned.
  if (!ok) return std::nullopt;
  return args;
}

}  // namespace kelvora
