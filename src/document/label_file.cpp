#include "document/label_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "document/label_document.h"
#include "document/vocabulary.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

constexpr char kWriteError[] = "打开标签文件时出错！\n请查看该文件是否正在被使用。";
constexpr char kReadError[] = "打开标签文件时出错。\n请查看该文件是否正在被使用。";
constexpr char kBadIdentifier[] = "标签文件标识不对。\n错误格式的标签文件。";
constexpr size_t kIdentifierLength = 25;
constexpr size_t kMaxField = 0xFFFF;

void PutLength(std::string& out, size_t n) {
  out.push_back(static_cast<char>((n >> 8) & 0xFF));
  out.push_back(static_cast<char>(n & 0xFF));
}

void PutField(std::string& out, std::string_view bytes, size_t limit = kMaxField) {
  // A field longer than its length can say would corrupt every record after it.
  bytes = bytes.substr(0, std::min(limit, kMaxField));
  PutLength(out, bytes.size());
  out.append(bytes);
}

void PutByte(std::string& out, int value) {
  PutLength(out, 1);
  out.push_back(static_cast<char>(value & 0xFF));
}

// Buffered reading of a regular file that never allocates more than the file still holds.
class FileReader {
 public:
  explicit FileReader(int fd, off_t size) : fd_(fd), remaining_(size > 0 ? size : 0) {}

  bool Read(size_t n, std::string& out) {
    out.clear();
    if (static_cast<off_t>(n) > remaining_ + static_cast<off_t>(end_ - pos_)) {
      // Cannot be satisfied: drain so that the caller sees a short read, no allocation.
      return false;
    }
    out.reserve(n);
    while (out.size() < n) {
      if (pos_ == end_ && !Fill()) return false;
      size_t take = std::min(n - out.size(), end_ - pos_);
      out.append(buf_ + pos_, take);
      pos_ += take;
    }
    return true;
  }

  bool ReadLength(size_t& n) {
    unsigned char b[2];
    if (!ReadRaw(b, 2)) return false;
    n = (static_cast<size_t>(b[0]) << 8) | b[1];
    return true;
  }

  bool ReadByte(signed char& v) {
    unsigned char b;
    if (!ReadRaw(&b, 1)) return false;
    v = static_cast<signed char>(b);
    return true;
  }

 private:
  bool ReadRaw(unsigned char* dst, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (pos_ == end_ && !Fill()) return false;
      dst[i] = static_cast<unsigned char>(buf_[pos_++]);
    }
    return true;
  }

  bool Fill() {
    for (;;) {
      ssize_t got = ::read(fd_, buf_, sizeof buf_);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      pos_ = 0;
      end_ = static_cast<size_t>(got);
      remaining_ -= got;
      if (remaining_ < 0) remaining_ = 0;  // the file grew while we read
      return true;
    }
  }

  int fd_;
  off_t remaining_;
  char buf_[64 * 1024];
  size_t pos_ = 0;
  size_t end_ = 0;
};

// The decimal value of the leading digits of a repeat field; no digits count as 0.
bool RepeatInRange(const std::string& text) {
  int v = LeadingInt(text);
  return v >= 1 && v <= 100;
}

bool HasLengthWord(const std::string& text) {
  return text.find(gbk::LENGTH_CENTRE_TEXT) != std::string::npos ||
         text.find(gbk::LENGTH_LEFT_TEXT) != std::string::npos;
}

// One page record; false when it is damaged or cut short.
bool ReadPage(FileReader& in, LabelPage& page) {
  size_t n = 0;
  std::string field;
  if (!in.ReadLength(n) || !in.Read(n, page[PAGECOL_CONTENT])) return false;

  if (!in.ReadLength(n) || !in.Read(n, field)) return false;
  field = Trim(field);
  page[PAGECOL_FONT] = field.size() < 13 ? std::string(gbk::DEFAULT_FONT) : std::move(field);

  signed char codes[4];
  for (signed char& c : codes) {
    if (!in.ReadLength(n) || n != 1 || !in.ReadByte(c)) return false;
  }
  page[PAGECOL_ROWS] = RowsText(codes[0]);
  page[PAGECOL_DIRECTION] = DirectionText(codes[1]);
  page[PAGECOL_FRAME] = FrameText(codes[2]);
  page[PAGECOL_SPACING] = SpacingText(codes[3]);

  if (!in.ReadLength(n) || !in.Read(n, field)) return false;
  page[PAGECOL_LENGTH] = HasLengthWord(field) ? std::move(field) : gbk::LENGTH_AUTO_TEXT;
  if (!in.ReadLength(n) || !in.Read(n, field)) return false;
  page[PAGECOL_REPEAT] = RepeatInRange(field) ? std::move(field) : std::string("1");
  return true;
}

class FdCloser {
 public:
  explicit FdCloser(int fd) : fd_(fd) {}
  ~FdCloser() {
    if (fd_ >= 0) ::close(fd_);
  }
  FdCloser(const FdCloser&) = delete;
  FdCloser& operator=(const FdCloser&) = delete;

 private:
  int fd_;
};

}  // namespace

std::string EncodeLabelFile(const PageStore& pages, const PrintSettings& settings) {
  std::string out;
  out.reserve(36 + static_cast<size_t>(pages.Count()) * 64);
  PutLength(out, kIdentifierLength);
  out.append(LAB_IDENTIFIER, kIdentifierLength);  // the 24 letters and their zero byte
  // Remainders as truncating division gives them; a negative one is stored as its low byte.
  PutByte(out, settings.m_nMaterial % 5);
  PutByte(out, settings.m_nDiameter % 6);
  PutByte(out, settings.m_nPrintMode % 2);

  for (int i = 0; i < pages.Count(); ++i) {
    const LabelPage& p = pages.Page(i);
    PutField(out, p[PAGECOL_CONTENT], LAB_MAX_CONTENT);
    PutField(out, TrimView(p[PAGECOL_FONT]));
    std::string_view rows = TrimView(p[PAGECOL_ROWS]);
    PutByte(out, (rows.empty() ? 0 : static_cast<unsigned char>(rows[0])) - 0x30);
    PutByte(out, DirectionCode(TrimView(p[PAGECOL_DIRECTION])));
    PutByte(out, FrameCode(TrimView(p[PAGECOL_FRAME])));
    PutByte(out, SpacingCode(TrimView(p[PAGECOL_SPACING])));
    PutField(out, TrimView(p[PAGECOL_LENGTH]));
    PutField(out, TrimView(p[PAGECOL_REPEAT]));
  }
  return out;
}

bool WriteLabelFile(LabelDocument& doc, const std::string& path) {
  if (!WriteFileAtomically(path, EncodeLabelFile(doc.Pages(), doc.Settings()))) {
    doc.GetPrompt().Warn(kWriteError);
    return false;
  }
  return true;
}

int ReadLabelFile(LabelDocument& doc, const std::string& path, bool insert) {
  Prompt& prompt = doc.GetPrompt();
  PageStore& pages = doc.Pages();

  // Only regular files are label files; the open cannot hang on a FIFO.
  off_t size = 0;
  const int fd = OpenRegularFile(path, &size);
  if (fd < 0) {
    prompt.Warn(kReadError);
    return 0;
  }
  FdCloser closer(fd);
  FileReader in(fd, size);

  size_t n = 0;
  if (!in.ReadLength(n)) return 0;
  if (n != kIdentifierLength) {
    prompt.Warn(kBadIdentifier);
    return 0;
  }
  std::string id;
  if (!in.Read(kIdentifierLength, id)) return 0;
  if (std::strncmp(id.c_str(), LAB_IDENTIFIER, kIdentifierLength) != 0 ||
      id[kIdentifierLength - 1] != '\0') {
    prompt.Warn(kBadIdentifier);
    return 0;
  }

  int at = pages.Count();
  if (insert) {
    const int s = pages.FirstSelected();
    if (s >= 0) {
      pages.SetState(s, false, false);
      at = s + 1;
    }
  }

  signed char setting[3];
  for (int i = 0; i < 3; ++i) {
    if (!in.ReadLength(n) || n != 1 || !in.ReadByte(setting[i])) return 0;
    if (insert) continue;
    if (i == 0) doc.TakeOverMaterial(setting[i]);
    if (i == 1) doc.TakeOverDiameter(setting[i]);
    if (i == 2) doc.TakeOverPrintMode(setting[i]);
  }

  std::vector<LabelPage> read;
  LabelPage page;
  while (ReadPage(in, page)) read.push_back(std::move(page));
  if (read.empty()) return 0;

  if (!insert) {
    pages.Clear();
    at = 0;
  }
  pages.SetUpColumns();
  const int count = static_cast<int>(read.size());
  for (int i = 0; i < count; ++i) read[static_cast<size_t>(i)][PAGECOL_NUMBER] = PageNumberText(at + i);
  pages.InsertPages(at, std::move(read), insert);
  doc.SetModified(true);
  pages.Renumber(at + count);
  pages.Repaint();
  return count;
}

}  // namespace kelvora
