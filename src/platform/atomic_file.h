// Replacing a file without ever leaving a half-written one behind, and without costing the user
// what a plain overwrite would have kept.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// Writes `data` to `path`; on any failure the old file (if any) is left as it was and false is
// returned.
// - Usually: a temporary file in the target's folder (its name within the system's limit, however
//   long the target's name), flushed and synced, then renamed over the target.
// - A symbolic link is followed to the end of its chain; a link to a file that does not exist yet
//   gets that file made.
// - A file with several hard links, or one the user may write in a folder he may not, is
//   rewritten in place, so that it keeps all its names; its old bytes are copied on disk into a
//   safe copy (beside it, else in the temporary folder; never into memory, whatever its size)
//   and copied back when the new ones fail.
// - A folder, device or a file the user may not write is never replaced.
// - A path up to the system's limit (PATH_MAX) is written; its temporary file takes a short name.
// Never throws: a shortage of memory is a failure like any other, told in `outOfMemory` (if
// given) so that the user hears its real cause.
// Unsynced: the file is still whole or absent for every reader, but not waited for on the disk
// (a folder of thousands of pictures is written in seconds, not minutes).
enum class Durability { Synced, Unsynced };
bool WriteFileAtomically(const std::string& path, std::string_view data,
                         bool* outOfMemory = nullptr,
                         Durability durability = Durability::Synced) noexcept;

}  // namespace kelvora
