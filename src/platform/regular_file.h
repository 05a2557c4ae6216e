// Opening and reading files that must be regular files: the open never blocks (a FIFO cannot
// hang the program) and folders or devices are refused.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace kelvora {

// A read-only descriptor of a regular file, or -1. `size` (if given) receives its size.
int OpenRegularFile(const std::string& path, off_t* size = nullptr);

// Everything a regular file holds; nothing when it cannot be read or holds more than `limit`.
std::optional<std::string> ReadRegularFile(const std::string& path, size_t limit);

}  // namespace kelvora
