// Recognising UTF-8 text, so that files written on this platform can be read as well as the GBK
// files the program has always taken.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvora {

inline constexpr char UTF8_BOM[] = "\xef\xbb\xbf";

// Strict check: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool IsValidUtf8(std::string_view s);

bool HasUtf8Bom(std::string_view s);

// A name the user gave, as a message shows it: at most `maxChars` characters, cut between two
// characters (never inside one) and followed by "…" when cut. A byte that starts no character
// counts as one.
std::string ShortenUtf8(std::string_view utf8, size_t maxChars = 60);

}  // namespace kelvora
