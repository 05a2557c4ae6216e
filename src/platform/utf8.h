// Recognising UTF-8 text, so that files written on this platform can be read as well as the GBK
// files the program has always taken.
#pragma once

#include <string_view>

namespace kelvora {

inline constexpr char UTF8_BOM[] = "\xef\xbb\xbf";

// Strict check: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool IsValidUtf8(std::string_view s);

bool HasUtf8Bom(std::string_view s);

}  // namespace kelvora
