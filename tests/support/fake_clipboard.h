// An in-memory clipboard that can also refuse to open, for the clipboard commands' tests.
#pragma once

#include <optional>
#include <string>

#include "platform/clipboard.h"
#include "platform/gbk.h"

namespace kelvora::testing {

class FakeClipboard : public Clipboard {
 public:
  bool PutPages(const std::string& b, const std::string& plainUtf8) override {
    if (!canOpen) return false;
    block = b;
    plain = plainUtf8;
    return true;
  }
  std::optional<std::string> GetPages() override {
    if (!canOpen) return std::nullopt;
    if (block) return block;
    if (plain) return Utf8ToGbk(*plain);
    return std::nullopt;
  }
  bool OffersText() const override { return canOpen && (block || plain); }

  // What another program leaves: plain text only.
  void SetText(const std::string& utf8) {
    block.reset();
    plain = utf8;
  }

  bool canOpen = true;
  std::optional<std::string> block;
  std::optional<std::string> plain;
};

}  // namespace kelvora::testing
