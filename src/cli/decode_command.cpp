// Decodes a stream file as it is read, in bounded memory: a stream of any length costs one read
// buffer and at most one raster block.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/commands.h"
#include "cli/decode_output.h"
#include "print/link/unique_fd.h"
#include "print/stream/decode_file.h"

namespace kelvora {
namespace {

// A regular file or a pipe. A device is refused: /dev/zero would never end, and a port is
// watched live with vprinter.
UniqueFd OpenStreamFile(const std::string& path, std::string& why) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0) {
    why = std::strerror(errno);
    return UniqueFd();
  }
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    why = S_ISDIR(st.st_mode)
              ? "a folder"
              : "not a file or a pipe (a port is watched with kelvora-cli vprinter)";
    return UniqueFd();
  }
  if (S_ISFIFO(st.st_mode)) {
    // Opened again, waiting for its writer as any reader of a pipe does: without a writer yet,
    // a read would see the end at once.
    fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) why = std::strerror(errno);
  }
  return fd;
}

}  // namespace

int RunDecode(const Args& args, std::ostream& out, std::ostream& err, const CliDrawing& drawing) {
  std::string input, pngDir;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--png-dir" && i + 1 < args.size()) {
      pngDir = args[++i];
    } else if (input.empty() && !args[i].empty() && args[i][0] != '-') {
      input = args[i];
    } else {
      PrintCommandHelp("decode", err);
      return 2;
    }
  }
  if (input.empty()) {
    PrintCommandHelp("decode", err);
    return 2;
  }
  if (!pngDir.empty() && !drawing.savePng) return CLI_NEEDS_DRAWING;
  std::string why;
  UniqueFd fd = OpenStreamFile(input, why);
  if (!fd.Valid()) {
    err << "cannot read " << input << ": " << why << '\n';
    return 1;
  }

  DecodeOutput output(out, err, pngDir, drawing.savePng, false);
  if (!output.Prepare()) return 1;
  const DecodeReadResult read = DecodeFromDescriptor(fd.Get(), [&](const DecodedCommand& c) {
    output.Write(c);
    return out.good();  // nobody reads the lines any more: stop
  });
  if (read == DecodeReadResult::ReadError) {
    err << "cannot read " << input << ": " << std::strerror(errno) << '\n';
    return 1;
  }
  if (read == DecodeReadResult::Stopped) return 1;
  return output.Errors() == 0 && output.PictureFailures() == 0 ? 0 : 1;
}

}  // namespace kelvora
