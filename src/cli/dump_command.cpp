#include <ostream>

#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_json.h"
#include "document/label_file.h"

namespace kelvora {

int RunDump(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    PrintCommandHelp("dump", err);
    return 2;
  }
  CliPrompt prompt(err);
  IniProfile profile;  // in memory: reading a file must not touch the user's settings
  LabelDocument doc(prompt, profile);
  int pages = ReadLabelFile(doc, args[0], false);
  out << DocumentToJson(doc) << '\n';
  return pages > 0 ? 0 : 1;
}

}  // namespace kelvora
