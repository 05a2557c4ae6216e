// Opening and reading files that must be regular files: the open never blocks (a FIFO cannot
// hang the program) and folders or devices are refused.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace kelvora {

// Why a file was not read.
enum class FileReadError {
  None,
  Missing,     // nothing at the path
  NotRegular,  // a folder, FIFO, device or socket
  TooLarge,    // above the caller's limit
  Unreadable,  // no permission, or a read error
};

// A read-only descriptor of a regular file, or -1. `size` (if given) receives its size, `error`
// (if given) why there is no descriptor.
int OpenRegularFile(const std::string& path, off_t* size = nullptr, FileReadError* error = nullptr);

// Everything a regular file holds; nothing when it cannot be read or holds more than `limit`.
std::optional<std::string> ReadRegularFile(const std::string& path, size_t limit,
                                           FileReadError* error = nullptr);

}  // namespace kelvora
