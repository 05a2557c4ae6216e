// How long a page's content may be: the label project file keeps at most 1024 bytes of it. Every
// way a content comes into the document (typing, paste, import, build, a file written elsewhere)
// cuts it there, on a whole character and with the user told, so that saving never has to.
#pragma once

#include <cstddef>
#include <string>

namespace kelvora {

inline constexpr size_t CONTENT_MAX_BYTES = 1024;

// Cuts `content` to at most CONTENT_MAX_BYTES, never between the two bytes of a GBK character;
// true when it cut.
bool CutContentToLimit(std::string& content);

}  // namespace kelvora
