/*
 * Checks a BMP held in memory and returns a copy whose file-size and pixel-offset fields are
 * rewritten. It reads either the 12-byte core header or an info header of at least 40 bytes. It
 * then checks the dimensions, depth and compression and works out where the pixels start from the
 * header and colour-table sizes. A file whose rows would run past its end is refused.
 */
#include "platform/bmp_file.h"


#include <cstdint>
#include <cstdlib>

namespace kelvora {
namespace {

// Little-endian reads; the caller must keep at+3 (or at+1) inside `s`.
uint32_t U32(std::string_view s, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}
uint16_t U16(std::string_view s, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) |
                               static_cast<unsigned char>(s[at + 1]) << 8);
}

void PutU32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

constexpr size_t kFileHeader = 14;

}  // namespace

std::optional<std::string> NormalizeBmp(std::string_view file) {
  if (file.size() < kFileHeader + 12 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const std::string_view info = file.substr(kFileHeader);
  const uint32_t headerSize = U32(info, 0);
  int64_t width, height;
  uint32_t bpp, compression = 0, used = 0;
  // Core header: the width is unsigned 16-bit, the height signed, so a negative height passes on.
  if (headerSize == 12) {  // the old core header
    width = U16(info, 4);
    height = static_cast<int16_t>(U16(info, 6));
    bpp = U16(info, 10);
  } else if (headerSize >= 40 && headerSize <= info.size()) {
    width = static_cast<int32_t>(U32(info, 4));
    height = static_cast<int32_t>(U32(info, 8));
    bpp = U16(info, 14);
    compression = U32(info, 16);
    used = U32(info, 32);
  } else {
    return std::nullopt;
  }
  if (width <= 0 || height == 0 || std::llabs(height) > 100000 || width > 100000) {
    return std::nullopt;
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;
  if (compression != 0 && compression != 3) return std::nullopt;  // run-length data: refused
  if (compression == 3 && bpp != 16 && bpp != 32) return std::nullopt;

  // The colour table, then the pixels: the header's own offset is not trusted.
  const uint64_t entry = headerSize == 12 ? 3 : 4;
  uint64_t tableEntries;
  if (bpp <= 8) {
    // For 8 bpp and below, a used count of 0 means the full table: 8 bpp gives 256 entries × 4 =
    // 1024 bytes. A count above 2^bpp is refused.
    tableEntries = used != 0 ? used : (1u << bpp);
    if (tableEntries > (1u << bpp)) return std::nullopt;
  } else {
    tableEntries = used;
  }
  uint64_t tableBytes = tableEntries * entry;
  // A 40-byte header with bitfields has its three 4-byte masks right after it.
  if (compression == 3 && headerSize == 40) tableBytes += 12;  // three masks
  const uint64_t pixels = kFileHeader + headerSize + tableBytes;
  // Each row is padded to 4 bytes: width 10 at 24 bpp gives (240+31)/32 = 8 words, so 32 bytes.
  const uint64_t stride = ((static_cast<uint64_t>(width) * bpp + 31) / 32) * 4;
  const uint64_t need = stride * static_cast<uint64_t>(std::llabs(height));
  // The subtraction comes only after pixels ≤ size is known, so it cannot wrap.
  if (pixels > file.size() || need > file.size() - pixels) return std::nullopt;

  std::string out(file);
  PutU32(out, 2, static_cast<uint32_t>(out.size()));
  PutU32(out, 10, static_cast<uint32_t>(pixels));
  return out;
}

}  // namespace kelvora
