/*
 * Imports pages from a text file into a document that starts empty or is read from --into, and
 * writes the result to -o. Before ImportPagesFromFile runs, the store's selection is cleared. With
 * --after N, page N alone is then selected. The exit status is 0 on success, 1 when a file gives
 * no page or writing fails, and 2 for a bad command line or page number.
 */
#include <ostream>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_numbers.h"
#include "document/open_label_file.h"
#include "document/text_import.h"

namespace kelvora {

int RunImport(const Args& args, std::ostream& out, std::ostream& err) {
  CliOptions o;
  if (!ParseCommandLine("import", args, {"-o", "--into", "--after"}, {}, {"-o"}, o, err)) {
    return 2;
  }
  const std::string& input = o.Positional()[0];
  const std::string output = *o.Value("-o");
  const std::string into = o.Value("--into").value_or("");
  const std::string after = o.Value("--after").value_or("");

  CliPrompt prompt(out, err);
  IniProfile profile;  // in memory: the start settings, the user's profile untouched
  LabelDocument doc(prompt, profile);
  if (!into.empty() && ReadLabelFile(doc, into, false) == 0) {
    if (prompt.MessageCount() == 0) err << into << ": no page in the file\n";
    return 1;
  }
  // Clears whatever selection reading left, so the only selected page is the one --after marks, if
  // any.
  doc.Pages().ClearSelection();
  if (!after.empty()) {
    std::optional<int> n = ParsePageNumber(after, doc.Pages().Count());
    if (!n) {
      err << "kelvora-cli import: --after " << after << ": the document has no such page ("
          << doc.Pages().Count() << " pages)\n";
      return 2;
    }
    doc.Pages().SetState(*n - 1, true, false);  // as if page N alone were selected
  }

  // Messages counted before this point are not the import's. Comparing against this count tells
  // whether the import already reported its own failure.
  const int before = prompt.MessageCount();
  if (ImportPagesFromFile(doc, input) == 0) {
    if (prompt.MessageCount() == before) err << input << ": no page to import\n";
    return 1;
  }
  return WriteLabelFile(doc, output) ? 0 : 1;
}

}  // namespace kelvora
