// Characters of page text: in graphic mode a byte 0x81..0xFF starts a two-byte character, in
// text mode every byte is a character.
#pragma once

#include <string>
#include <string_view>

#include "document/print_settings.h"

namespace kelvora {

inline bool IsLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x81; }

// The character at `offset` (one or two bytes); empty at or past the end.
std::string_view CharAt(std::string_view text, size_t offset, PrintMode printMode);
int CountChars(std::string_view text, PrintMode printMode);
// Characters in reverse order; a two-byte character keeps its bytes in order.
std::string ReverseChars(std::string_view text, PrintMode printMode);

}  // namespace kelvora
