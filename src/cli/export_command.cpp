#include <ostream>

#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_numbers.h"
#include "document/label_file.h"
#include "document/text_export.h"

namespace kelvora {

int RunExport(const Args& args, std::ostream& out, std::ostream& err) {
  std::string input, selected, output;
  bool onlySelected = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "-o" && hasValue) {
      output = args[++i];
    } else if (args[i] == "--selected" && hasValue) {
      selected = args[++i];
      onlySelected = true;
    } else if (input.empty() && !args[i].empty() && args[i][0] != '-') {
      input = args[i];
    } else {
      PrintCommandHelp("export", err);
      return 2;
    }
  }
  if (input.empty() || output.empty()) {
    PrintCommandHelp("export", err);
    return 2;
  }

  CliPrompt prompt(out, err);
  IniProfile profile;
  LabelDocument doc(prompt, profile);
  if (ReadLabelFile(doc, input, false) == 0) {
    if (prompt.MessageCount() == 0) err << input << ": no page in the file\n";
    return 1;
  }
  if (onlySelected) {
    std::optional<std::vector<int>> pages = ParsePageList(selected, doc.Pages().Count());
    if (!pages) {
      err << "kelvora-cli export: --selected " << selected
          << ": not a list of page numbers of the document (" << doc.Pages().Count() << " pages)\n";
      return 2;
    }
    for (int n : *pages) doc.Pages().SetState(n - 1, true, false);
  }
  return ExportPagesToFile(doc, output, onlySelected) >= 0 ? 0 : 1;
}

}  // namespace kelvora
