/*
 * Reads a zip archive held in memory through libzip. Open wraps the caller's bytes in a buffer
 * source without taking ownership of them, and Has and Stream locate entries by case-insensitive
 * name. Stream unpacks one entry in 64 KiB pieces to a callback, refusing it on its declared size
 * first and again on the bytes actually produced. ReadAll is Stream collecting into a string, and
 * tooBig_ tells whether the latest Stream failed on size.
 */
#include "tables/table_zip.h"

#include <zip.h>

#include <array>
#include <memory>

namespace kelvora {

ZipReader::~ZipReader() {
  // zip_discard closes the archive without writing anything back.
  if (archive_ != nullptr) zip_discard(archive_);
}

bool LooksLikeZip(std::string_view bytes) {
  // The local file header signature a zip file begins with.
  return bytes.substr(0, 4) == std::string_view("PK\3\4", 4);
}

bool ZipReader::Open(std::string_view bytes, std::string& error) {
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
  if (src == nullptr) {
    error = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return false;
  }
  // ZIP_CHECKCONS asks libzip for extra consistency checks of the archive when opening.
  archive_ = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
  if (archive_ == nullptr) {
    // The archive did not take the source, so it is freed here.
    zip_source_free(src);
    error = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return false;
  }
  zip_error_fini(&ze);
  return true;
}

bool ZipReader::Has(std::string_view name) const {
  return archive_ != nullptr &&
         zip_name_locate(archive_, std::string(name).c_str(), ZIP_FL_NOCASE) >= 0;
}

bool ZipReader::Stream(std::string_view name, uint64_t limit,
                       const std::function<bool(std::string_view)>& sink,
                       std::string& error) const {
  // Reset on each call so TooBig describes only this one.
  tooBig_ = false;
  const std::string part(name);
  if (archive_ == nullptr) {
    error = "not open";
    return false;
  }
  const zip_int64_t index = zip_name_locate(archive_, part.c_str(), ZIP_FL_NOCASE);
  if (index < 0) {
    error = part + ": missing";
    return false;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
    error = part + ": " + zip_strerror(archive_);
    return false;
  }
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
    error = part + ": encrypted";
    return false;
  }
  if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0)) {
    error = part + ": unknown compression method";
    return false;
  }
  // The declared size is checked only when libzip marks it valid.
  if ((st.valid & ZIP_STAT_SIZE) && st.size > limit) {
    tooBig_ = true;
    error = part + ": too large";
    return false;
  }
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
      zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0), zip_fclose);
  if (!file) {
    error = part + ": " + zip_strerror(archive_);
    return false;
  }
  // The declared size may lie: what is actually unpacked is counted as well.
  std::array<char, 64 * 1024> buffer;
  uint64_t total = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
    if (n < 0) {
      error = part + ": " + zip_file_strerror(file.get());
      return false;
    }
    if (n == 0) break;
    total += static_cast<uint64_t>(n);
    if (total > limit) {
      tooBig_ = true;
      error = part + ": too large";
      return false;
    }
    // A sink asking to stop is not a failure: true with the part partly read.
    if (!sink(std::string_view(buffer.data(), static_cast<size_t>(n)))) return true;
  }
  return true;
}

bool ZipReader::ReadAll(std::string_view name, uint64_t limit, std::string& out,
                        std::string& error) const {
  // On failure out may keep the pieces read before it.
  out.clear();
  return Stream(
      name, limit,
      [&](std::string_view piece) {
        out.append(piece);
        return true;
      },
      error);
}

}  // namespace kelvora
