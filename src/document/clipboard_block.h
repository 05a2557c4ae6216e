// The block of bytes that carries pages through the clipboard: CR LF, the body length (2 bytes,
// high byte first, low 16 bits only), the body, a zero byte. The body holds columns 1 to 8 of
// every page, each followed by CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/page_store.h"

namespace kelvora {

inline constexpr int CLIPBOARD_FIELDS = 8;  // PageColumn::Content .. PageColumn::Repeat

// The block of the selected pages, first selected first.
std::string EncodeClipboardBlock(const PageStore& pages);

// The selected pages' contents, one per line ("\n"), as UTF-8 for other programs.
std::string ClipboardPlainText(const PageStore& pages);

// The body of a block; nothing when `data` is not one: it must start with CR LF and its length
// field must describe exactly the bytes that follow (with or without the closing zero byte), so a
// text of another program that merely starts with CR LF is not taken for pages. A body of 64 KiB
// or more, whose length field has wrapped, is recognised by the total size.
std::optional<std::string_view> ClipboardBlockBody(std::string_view data);

// Reads the fields of a body one after another.
class ClipboardFieldReader {
 public:
  explicit ClipboardFieldReader(std::string_view body) : body_(body) {}
  // The bytes up to the next CR (the CR and the byte after it are consumed), or to the end.
  std::string Next();
  size_t Unread() const { return body_.size() - pos_; }

 private:
  std::string_view body_;
  size_t pos_ = 0;
};

}  // namespace kelvora
