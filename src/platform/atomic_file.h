// Replacing a file without ever leaving a half-written one behind.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// Writes `data` to a temporary file in the target's folder, flushes and syncs it, then renames it
// over `path`. On any failure the old file (if any) is left as it was and false is returned.
// A symbolic link at `path` is followed, so the file it names is the one replaced.
bool WriteFileAtomically(const std::string& path, std::string_view data);

}  // namespace kelvora
