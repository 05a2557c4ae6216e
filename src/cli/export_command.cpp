/*
 * Exports a label file's pages to the -o file. The document is read first. When --selected is
 * given, the listed pages are marked and ExportPagesToFile writes only those. The exit status is 0
 * on success, 1 when nothing could be read or written, and 2 for a bad command line or page list.
 */
#include <ostream>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_numbers.h"
#include "document/open_label_file.h"
#include "document/text_export.h"

namespace kelvora {

int RunExport(const Args& args, std::ostream& out, std::ostream& err) {
  CliOptions o;
  if (!ParseCommandLine("export", args, {"-o", "--selected"}, {}, {"-o"}, o, err)) return 2;
  const std::string& input = o.Positional()[0];
  const std::string output = *o.Value("-o");
  const bool onlySelected = o.Has("--selected");
  const std::string selected = o.Value("--selected").value_or("");

  CliPrompt prompt(out, err);
  IniProfile profile;
  LabelDocument doc(prompt, profile);
  if (ReadLabelFile(doc, input, false) == 0) {
    // A counted message means the prompt already gave the reason, so this line covers only a
    // silent failure.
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
    // List entries are page numbers counted from 1, while store indices count from 0, so page 3
    // marks index 2.
    for (int n : *pages) doc.Pages().SetState(n - 1, true, false);
  }
  return ExportPagesToFile(doc, output, onlySelected) >= 0 ? 0 : 1;
}

}  // namespace kelvora
