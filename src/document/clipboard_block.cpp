#include "document/clipboard_block.h"

#include <algorithm>

#include "platform/gbk.h"

namespace kelvora {

std::string EncodeClipboardBlock(const PageStore& pages) {
  std::string body;
  for (int i = pages.FirstSelected(); i >= 0; i = pages.NextSelected(i)) {
    const PageRef page = pages.View(i);
    for (int c = PageColumn::Content; c <= PageColumn::Repeat; ++c) {
      body += page[c];
      body += "\r\n";
    }
  }
  std::string block;
  block.reserve(body.size() + 5);
  block += "\r\n";
  block.push_back(static_cast<char>((body.size() >> 8) & 0xFF));
  block.push_back(static_cast<char>(body.size() & 0xFF));
  block += body;
  block.push_back('\0');
  return block;
}

std::string ClipboardPlainText(const PageStore& pages) {
  std::string text;
  for (int i = pages.FirstSelected(); i >= 0; i = pages.NextSelected(i)) {
    text += pages.View(i)[PageColumn::Content];
    text += '\n';
  }
  return GbkToUtf8(text);
}

std::optional<std::string_view> ClipboardBlockBody(std::string_view data) {
  if (data.size() < 4 || data[0] != '\r' || data[1] != '\n') return std::nullopt;
  const size_t stored = (static_cast<size_t>(static_cast<unsigned char>(data[2])) << 8) |
                        static_cast<unsigned char>(data[3]);
  // With its closing zero byte, as the block is placed, or without it, as a text carries it. Only
  // the low 16 bits of the length are stored, so a body of 64 KiB or more matches modulo 65536.
  if (data.size() >= 5 && data.back() == '\0' && ((data.size() - 5) & 0xFFFF) == stored) {
    return data.substr(4, data.size() - 5);
  }
  if (((data.size() - 4) & 0xFFFF) == stored) return data.substr(4);
  return std::nullopt;
}

std::string ClipboardFieldReader::Next() {
  const size_t cr = body_.find('\r', pos_);
  const size_t end = cr == std::string_view::npos ? body_.size() : cr;
  std::string field(body_.substr(pos_, end - pos_));
  pos_ = cr == std::string_view::npos ? body_.size() : std::min(cr + 2, body_.size());
  return field;
}

}  // namespace kelvora
