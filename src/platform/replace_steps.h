// The steps every replacement of a file takes, whether it is written at once (atomic_file.h) or
// piece by piece (streamed_file.h): which file a path names, the mode of a new file, a temporary
// file beside the target, and a durable rename.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvora {

std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// The file a write must change: the end of a chain of symbolic links (which need not exist yet:
// a link to a file still to be made gets that file), else the path itself. Nothing on a loop.
std::optional<std::string> ResolveTarget(const std::string& path);

// The mode of a new file under the process's umask.
mode_t NewFileMode();

// A fresh file in `folder` for the file `name`, named so that the name stays within the system's
// limit however long `name` is; its path goes into `made`. The descriptor (close-on-exec), or -1.
int MakeTemporary(const std::string& folder, const std::string& name, std::vector<char>& made);

// Makes a rename in `folder` durable.
bool SyncFolder(const std::string& folder);

}  // namespace kelvora
