// Conversion between GBK (code page 936) byte strings and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// UTF-8 -> GBK. A character GBK cannot hold, or a malformed UTF-8 sequence, becomes "?".
std::string Utf8ToGbk(std::string_view utf8);

// GBK -> UTF-8. A byte sequence that is not GBK becomes `replacement`.
std::string GbkToUtf8(std::string_view gbk, std::string_view replacement = "?");

// True when every character of `utf8` survives the trip to GBK unchanged.
bool IsGbkRepresentable(std::string_view utf8);

}  // namespace kelvora
