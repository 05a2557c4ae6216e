// The zip container of a spreadsheet, read from memory with libzip: parts are found by name
// (ignoring case, as the package formats say) and unpacked in pieces with a cap on their size, so
// that a part claiming a small size cannot unpack into gigabytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct zip;

namespace kelvora {

class ZipReader {
 public:
  ZipReader() = default;
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // `bytes` must outlive the reader. False with a technical reason in `error`.
  bool Open(std::string_view bytes, std::string& error);

  bool Has(std::string_view name) const;
  // Hands the unpacked part to `sink` piece by piece; stops when `sink` returns false. False when
  // the part is missing, damaged, encrypted, packed by an unknown method or larger than `limit`.
  bool Stream(std::string_view name, uint64_t limit,
              const std::function<bool(std::string_view)>& sink, std::string& error) const;
  bool ReadAll(std::string_view name, uint64_t limit, std::string& out, std::string& error) const;

  // Set when the last failure was a part over its limit (rather than damage).
  bool TooBig() const { return tooBig_; }

 private:
  zip* archive_ = nullptr;
  mutable bool tooBig_ = false;
};

// True when the bytes start like a zip file.
bool LooksLikeZip(std::string_view bytes);

}  // namespace kelvora
