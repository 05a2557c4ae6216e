// The system clipboard as the page commands see it. Pages travel as one block of bytes under a
// type of our own; the same copy also carries the pages' contents as plain text so that other
// programs receive something readable.
#pragma once

#include <optional>
#include <string>

namespace kelvora {

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Replaces the clipboard's content by `block` (exact bytes) and `plainUtf8`. false when the
  // clipboard could not be opened or would not take the data.
  virtual bool PutPages(const std::string& block, const std::string& plainUtf8) = 0;

  // Our block when the clipboard holds one, else the plain text converted to GBK; nothing when
  // the clipboard cannot be opened or holds no text.
  virtual std::optional<std::string> GetPages() = 0;

  // Whether a paste could find something: our block or any text.
  virtual bool OffersText() const = 0;
};

}  // namespace kelvora
