#include <fstream>
#include <ostream>
#include <sstream>

#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_json.h"
#include "document/label_file.h"

namespace kelvora {

int RunBuild(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  std::string input, output;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else if (input.empty() && !args[i].empty() && args[i][0] != '-') {
      input = args[i];
    } else {
      PrintCommandHelp("build", err);
      return 2;
    }
  }
  if (input.empty() || output.empty()) {
    PrintCommandHelp("build", err);
    return 2;
  }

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
