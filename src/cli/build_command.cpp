/*
 * Builds a label project file from the JSON that dump prints: the input is read whole within a
 * size limit, turned into a document, and written to the -o path.
 */
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_json.h"
#include "document/open_label_file.h"
#include "platform/regular_file.h"

namespace kelvora {

int RunBuild(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  CliOptions o;
  // Exit status 2 for a bad command line, 1 when the input cannot be read or parsed or the output
  // cannot be written, 0 otherwise.
  if (!ParseCommandLine("build", args, {"-o"}, {}, {"-o"}, o, err)) return 2;
  const std::string& input = o.Positional()[0];
  const std::string output = *o.Value("-o");

  // Read whole (the pages are made straight from it), up to a size no label project needs.
  constexpr size_t kMaxJsonBytes = 256u << 20;
  FileReadError why = FileReadError::None;
  const std::optional<std::string> text = ReadRegularFile(input, kMaxJsonBytes, &why);
  if (!text) {
    err << input << ": "
        << (why == FileReadError::TooLarge ? "too large (more than 256 MiB of JSON)"
                                           : "cannot be read")
        << '\n';
    return 1;
  }

  CliPrompt prompt(err);
  IniProfile profile;
  LabelDocument doc(prompt, profile);
  std::string error;
  if (!DocumentFromJson(*text, doc, error)) {
    err << input << ": " << error << '\n';
    return 1;
  }
  return WriteLabelFile(doc, output) ? 0 : 1;
}

}  // namespace kelvora
