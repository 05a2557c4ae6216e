#include <ostream>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_json.h"
#include "document/open_label_file.h"

namespace kelvora {

int RunDump(const Args& args, std::ostream& out, std::ostream& err) {
  CliOptions o;
  if (!ParseCommandLine("dump", args, {}, {}, {}, o, err)) return 2;
  CliPrompt prompt(err);
  IniProfile profile;  // in memory: reading a file must not touch the user's settings
  LabelDocument doc(prompt, profile);
  int pages = ReadLabelFile(doc, o.Positional()[0], false);
  out << DocumentToJson(doc) << '\n';
  return pages > 0 ? 0 : 1;
}

}  // namespace kelvora
