#include "document/label_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "document/out_of_memory.h"
#include "document/vocabulary.h"
#include "platform/atomic_file.h"
#include "platform/messages.h"
#include "platform/regular_file.h"
#include "platform/text_util.h"

namespace kelvora {
namespace {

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

// Buffered reading of a regular file, or of bytes in memory, that never allocates more than the
// source still holds.
class FileReader {
 public:
  FileReader(int fd, off_t size) : fd_(fd), size_(size > 0 ? size : 0), remaining_(size_) {}
  explicit FileReader(std::string_view bytes) : data_(bytes.data()), end_(bytes.size()) {}

  bool Read(size_t n, std::string& out) {
    out.clear();
    if (static_cast<off_t>(n) > remaining_ + static_cast<off_t>(end_ - pos_)) {
      // Cannot be satisfied: drain so that the caller sees a short read, no allocation.
      return false;
    }
    // Made at its exact size: a field is kept as read, and growing a string would leave it up
    // to twice as much room as it holds.
    std::string field(n, '\0');
    for (size_t got = 0; got < n;) {
      if (pos_ == end_ && !Fill()) return false;
      const size_t take = std::min(n - got, end_ - pos_);
      std::memcpy(field.data() + got, data_ + pos_, take);
      pos_ += take;
      got += take;
    }
    out = std::move(field);
    return true;
  }

  // Passes over n bytes; false when there are fewer.
  bool Skip(size_t n) {
    if (static_cast<off_t>(n) > remaining_ + static_cast<off_t>(end_ - pos_)) return false;
    while (n > 0) {
      if (pos_ == end_ && !Fill()) return false;
      const size_t take = std::min(n, end_ - pos_);
      pos_ += take;
      n -= take;
    }
    return true;
  }

  // Back to the first byte.
  bool Rewind() {
    if (fd_ < 0) {
      pos_ = 0;
      return true;
    }
    if (::lseek(fd_, 0, SEEK_SET) != 0) return false;
    remaining_ = size_;
    data_ = buf_;
    pos_ = end_ = 0;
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
      dst[i] = static_cast<unsigned char>(data_[pos_++]);
    }
    return true;
  }

  bool Fill() {
    if (fd_ < 0) return false;
    for (;;) {
      ssize_t got = ::read(fd_, buf_, sizeof buf_);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      data_ = buf_;
      pos_ = 0;
      end_ = static_cast<size_t>(got);
      remaining_ -= got;
      if (remaining_ < 0) remaining_ = 0;  // the file grew while we read
      return true;
    }
  }

  int fd_ = -1;
  off_t size_ = 0;
  off_t remaining_ = 0;
  char buf_[64 * 1024];
  const char* data_ = buf_;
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

// One page record; false when it is damaged or cut short. `format` keeps the last format read,
// so that the pages of a file share their formats as the store keeps them.
bool ReadPage(FileReader& in, PageRecord& page, PageFormat& format) {
  size_t n = 0;
  if (!in.ReadLength(n) || !in.Read(n, page.content)) return false;

  std::string font;
  if (!in.ReadLength(n) || !in.Read(n, font)) return false;
  std::string_view trimmed = TrimView(font);
  if (trimmed.size() < 13) trimmed = gbk::DEFAULT_FONT;

  signed char codes[4];
  for (signed char& c : codes) {
    if (!in.ReadLength(n) || n != 1 || !in.ReadByte(c)) return false;
  }

  std::string length, repeat;
  if (!in.ReadLength(n) || !in.Read(n, length)) return false;
  if (!in.ReadLength(n) || !in.Read(n, repeat)) return false;

  const PageFormat::Texts texts = {
      trimmed,
      RowsText(codes[0]),
      DirectionText(DirectionOfCode(codes[1])),
      FrameText(FrameOfCode(codes[2])),
      SpacingText(SpacingOfCode(codes[3])),
      HasLengthWord(length) ? std::string_view(length) : gbk::LENGTH_AUTO_TEXT,
      RepeatInRange(repeat) ? std::string_view(repeat) : "1"};
  bool same = true;
  for (int c = PageColumn::Font; c <= PageColumn::Repeat && same; ++c) {
    same = format[c] == texts[static_cast<size_t>(c - PageColumn::Font)];
  }
  if (!same) format = PageFormat(texts);
  page.format = format;
  return true;
}

// Whether one whole page record follows; nothing is kept.
bool SkipPage(FileReader& in) {
  size_t n = 0;
  for (int field = 0; field < 2; ++field) {
    if (!in.ReadLength(n) || !in.Skip(n)) return false;
  }
  signed char code = 0;
  for (int field = 0; field < 4; ++field) {
    if (!in.ReadLength(n) || n != 1 || !in.ReadByte(code)) return false;
  }
  for (int field = 0; field < 2; ++field) {
    if (!in.ReadLength(n) || !in.Skip(n)) return false;
  }
  return true;
}

// The identifier and the settings; true when page records may follow.
bool ReadHeader(FileReader& in, LabelFileContents& file) {
  size_t n = 0;
  if (!in.ReadLength(n)) return false;
  if (n != kIdentifierLength) {
    file.status = LabelFileContents::Status::BadIdentifier;
    return false;
  }
  std::string id;
  if (!in.Read(kIdentifierLength, id)) return false;
  if (std::strncmp(id.c_str(), LAB_IDENTIFIER, kIdentifierLength) != 0 ||
      id[kIdentifierLength - 1] != '\0') {
    file.status = LabelFileContents::Status::BadIdentifier;
    return false;
  }
  file.status = LabelFileContents::Status::Read;
  for (int& value : file.settings) {
    signed char b = 0;
    if (!in.ReadLength(n) || n != 1 || !in.ReadByte(b)) return false;
    value = b;  // sign-extended, as the settings take it
    ++file.settingsRead;
  }
  return true;
}

LabelFileContents ParseLabel(FileReader& in) {
  LabelFileContents file;
  if (!ReadHeader(in, file)) return file;
  // The records are counted first, so that the pages take exactly the room they need.
  size_t count = 0;
  while (SkipPage(in)) ++count;
  LabelFileContents again;
  if (count == 0 || !in.Rewind() || !ReadHeader(in, again)) return file;
  file.pages.reserve(count);
  PageRecord page;
  PageFormat format;
  while (file.pages.size() < count && ReadPage(in, page, format)) {
    file.pages.push_back(std::move(page));
  }
  return file;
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

// The fields of a page record after its content.
std::string EncodeFormat(const PageFormat& f) {
  std::string out;
  PutField(out, TrimView(f[PageColumn::Font]));
  std::string_view rows = TrimView(f[PageColumn::Rows]);
  PutByte(out, (rows.empty() ? 0 : static_cast<unsigned char>(rows[0])) - 0x30);
  PutByte(out, static_cast<int>(DirectionOfText(TrimView(f[PageColumn::Direction]))));
  PutByte(out, static_cast<int>(FrameOfText(TrimView(f[PageColumn::Frame]))));
  PutByte(out, static_cast<int>(SpacingOfText(TrimView(f[PageColumn::Spacing]))));
  PutField(out, TrimView(f[PageColumn::Length]));
  PutField(out, TrimView(f[PageColumn::Repeat]));
  return out;
}

}  // namespace

std::string EncodeLabelFile(const PageStore& pages, const PrintSettings& settings) {
  std::string out;
  out.reserve(36 + static_cast<size_t>(pages.Count()) * 64);
  PutLength(out, kIdentifierLength);
  out.append(LAB_IDENTIFIER, kIdentifierLength);  // the 24 letters and their zero byte
  // Remainders as truncating division gives them; a negative one is stored as its low byte.
  PutByte(out, settings.material % 5);
  PutByte(out, settings.diameter % 6);
  PutByte(out, static_cast<int>(settings.printMode));

  // Pages that share a format share its bytes: they are encoded once per run of such pages.
  const PageFormat* encoded = nullptr;
  std::string formatBytes;
  for (int i = 0; i < pages.Count(); ++i) {
    const PageRecord& page = pages.Record(i);
    PutField(out, page.content, LAB_MAX_CONTENT);
    if (encoded == nullptr || !(page.format == *encoded)) {
      formatBytes = EncodeFormat(page.format);
      encoded = &page.format;
    }
    out += formatBytes;
  }
  return out;
}

bool SaveLabelFile(const std::string& path, const PageStore& pages, const PrintSettings& settings,
                   Prompt& prompt) {
  std::string bytes;
  try {
    bytes = EncodeLabelFile(pages, settings);
  } catch (const std::bad_alloc&) {
    // The pages are as they were; the user may free memory and save again.
    WarnOutOfMemory(prompt);
    return false;
  }
  bool noMemory = false;
  if (!WriteFileAtomically(path, bytes, &noMemory)) {
    if (noMemory) {
      WarnOutOfMemory(prompt);
    } else {
      prompt.Warn(Text(Msg::LabWriteError));
    }
    return false;
  }
  return true;
}

LabelFileContents ParseLabelFile(std::string_view bytes) {
  FileReader in(bytes);
  return ParseLabel(in);
}

std::optional<LabelFileContents> LoadLabelFile(const std::string& path, Prompt& prompt) {
  try {
    // Only regular files are label files; the open cannot hang on a FIFO.
    off_t size = 0;
    const int fd = OpenRegularFile(path, &size);
    if (fd < 0) {
      prompt.Warn(Text(Msg::LabReadError));
      return std::nullopt;
    }
    LabelFileContents file;
    {
      FdCloser closer(fd);
      FileReader in(fd, size);
      file = ParseLabel(in);
    }
    if (file.status == LabelFileContents::Status::BadIdentifier)
      prompt.Warn(Text(Msg::LabBadIdentifier));
    if (file.status != LabelFileContents::Status::Read) return std::nullopt;
    return file;
  } catch (const std::bad_alloc&) {
    WarnOutOfMemory(prompt);
    return std::nullopt;
  }
}

}  // namespace kelvora
