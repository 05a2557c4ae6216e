#include "document/content_limit.h"

namespace kelvora {

bool CutContentToLimit(std::string& content) {
  if (content.size() <= CONTENT_MAX_BYTES) return false;
  // A byte from 0x81 up starts a double-byte character, as the printer and the layout read it.
  size_t end = 0;
  while (end < content.size()) {
    const size_t next = end + (static_cast<unsigned char>(content[end]) >= 0x81 ? 2 : 1);
    if (next > CONTENT_MAX_BYTES) break;
    end = next;
  }
  content.resize(end);
  return true;
}

}  // namespace kelvora
