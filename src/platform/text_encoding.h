// Recognising what a text file from outside is written in, and turning it into the GBK bytes the
// program keeps. Every reader of text files (import, tables) goes through here.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

enum class TextEncoding {
  Ascii,    // nothing above 0x7F: the same bytes in every encoding the program meets
  Gbk,      // code page 936, also what bytes that are neither UTF-8 nor anything else become
  Utf8,     // without a byte-order mark
  Utf8Bom,  // EF BB BF first
  Utf16Le,  // FF FE first
  Utf16Be,  // FE FF first
};

// A byte-order mark decides. Otherwise text that is valid UTF-8 and not valid GBK is UTF-8 and
// the reverse is GBK. Text that reads as both (930 GBK characters are valid UTF-8 pairs, 路 is
// "·") is GBK when it looks Chinese only as GBK (every GBK character a common Chinese one, no
// Chinese character in the UTF-8 reading) or the character set detector names a Chinese set;
// else UTF-8. Text that is neither is taken as GBK.
TextEncoding DetectTextEncoding(std::string_view bytes);

// The text as GBK: the mark dropped, characters GBK cannot hold and malformed sequences become
// "?". GBK and ASCII come back unchanged.
std::string ConvertTextToGbk(std::string_view bytes, TextEncoding encoding);

inline std::string TextToGbk(std::string_view bytes) {
  return ConvertTextToGbk(bytes, DetectTextEncoding(bytes));
}

// True when every byte above 0x7F belongs to a well-formed GBK character (a lead byte 0x81..0xFE
// and a trail byte 0x40..0xFE other than 0x7F, or the single byte 0x80).
bool IsValidGbk(std::string_view bytes);

const char* TextEncodingName(TextEncoding encoding);

}  // namespace kelvora
