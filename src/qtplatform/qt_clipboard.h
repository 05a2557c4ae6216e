// The system clipboard through Qt. Our block travels under a private MIME type with its exact
// bytes; the same copy carries the pages' contents as plain text for other programs.
#pragma once

#include <QClipboard>

#include "platform/clipboard.h"

namespace kelvora {

inline constexpr char PAGES_MIME_TYPE[] = "application/x-kelvora-pages";

class QtClipboard : public Clipboard {
 public:
  explicit QtClipboard(QClipboard::Mode mode = QClipboard::Clipboard) : mode_(mode) {}

  bool PutPages(const std::string& block, const std::string& plainUtf8) override;
  std::optional<std::string> GetPages() override;
  bool OffersText() const override;

 private:
  QClipboard::Mode mode_;
};

}  // namespace kelvora
