// Checking a Windows BMP file before it is decoded: every size in it must fit inside the file,
// so that a damaged or hostile picture is refused instead of read past its end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// The file's bytes with the pixel data offset set where the picture's data really begin (right
// after the colour table), ready for a BMP decoder; nothing when the file is not a usable BMP
// (not "BM", header or table or pixels past the end, unsupported depth or compression).
std::optional<std::string> NormalizeBmp(std::string_view file);

}  // namespace kelvora
