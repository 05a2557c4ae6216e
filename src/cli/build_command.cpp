#include <fstream>
#include <ostream>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_json.h"
#include "document/label_file.h"

namespace kelvora {

int RunBuild(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  CliOptions o;
  if (!ParseCommandLine("build", args, {"-o"}, {}, {"-o"}, o, err)) return 2;
  const std::string& input = o.Positional()[0];
  const std::string output = *o.Value("-o");

  std::ifstream in(input, std::ios::binary);
  if (!in) {
    err << "cannot read " << input << '\n';
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();

  CliPrompt prompt(err);
  IniProfile profile;
  LabelDocument doc(prompt, profile);
  std::string error;
  if (!DocumentFromJson(text.str(), doc, error)) {
    err << input << ": " << error << '\n';
    return 1;
  }
  return WriteLabelFile(doc, output) ? 0 : 1;
}

}  // namespace kelvora
