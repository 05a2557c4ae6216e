#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "cli/commands.h"
#include "cli/decode_output.h"
#include "print/stream_decoder.h"

namespace kelvora {

int RunDecode(const Args& args, std::ostream& out, std::ostream& err) {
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
  std::error_code ec;
  std::ifstream in(input, std::ios::binary);
  if (!in || std::filesystem::is_directory(input, ec)) {
    err << "cannot read " << input << '\n';
    return 1;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();

  DecodeOutput output(out, err, pngDir);
  if (!output.Prepare()) return 1;
  for (const DecodedCommand& c : DecodeStream(bytes.str())) output.Write(c);
  return output.Errors() == 0 && output.PictureFailures() == 0 ? 0 : 1;
}

}  // namespace kelvora
