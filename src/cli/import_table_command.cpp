/*
 * Builds pages from a table file, shaped by --template, --repeat-column and --header, and adds
 * them to a document that is empty or read from --into. The selection is cleared, then set to page
 * N alone with --after N. ImportTableFile runs with screen fonts measured through Qt. The result
 * is written to -o. The exit status is 0 on success, 1 when nothing is read or written, and 2 for
 * a bad command line.
 */
#include <ostream>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/page_numbers.h"
#include "document/open_label_file.h"
#include "layout/table_import.h"
#include "platform/gbk.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_fonts.h"

namespace kelvora {

int RunImportTable(const Args& args, std::ostream& out, std::ostream& err) {
  CliOptions o;
  std::string error;
  // The checks are spelled out here: exactly one positional argument and a -o value are required,
  // otherwise the reason and the command's help go to err.
  if (!o.Parse(args, {"--sheet", "--template", "--repeat-column", "--into", "--after", "-o"},
               {"--header"}, error) ||
      o.Positional().size() != 1 || !o.Value("-o")) {
    if (!error.empty()) err << "kelvora-cli import-table: " << error << '\n';
    PrintCommandHelp("import-table", err);
    return 2;
  }
  const std::string input = o.Positional()[0];
  const std::string output = *o.Value("-o");
  TableImportOptions options;
  options.header = o.Has("--header");
  // Template and column name arrive as UTF-8 and are turned into GBK, the encoding the document's
  // texts are kept in.
  if (auto t = o.Value("--template")) options.templateText = Utf8ToGbk(*t);
  if (auto r = o.Value("--repeat-column")) options.repeatColumn = Utf8ToGbk(*r);

  CliPrompt prompt(out, err);
  IniProfile profile;  // in memory: the start settings, the user's profile untouched
  LabelDocument doc(prompt, profile);
  if (auto into = o.Value("--into"); into && ReadLabelFile(doc, *into, false) == 0) {
    if (prompt.MessageCount() == 0) err << *into << ": no page in the file\n";
    return 1;
  }
  doc.Pages().ClearSelection();
  if (auto after = o.Value("--after")) {
    std::optional<int> n = ParsePageNumber(*after, doc.Pages().Count());
    if (!n) {
      err << "kelvora-cli import-table: --after " << *after << ": the document has no such page ("
          << doc.Pages().Count() << " pages)\n";
      return 2;
    }
    doc.Pages().SetState(*n - 1, true, false);  // as if page N alone were selected
  }

  // Screen fonts of the selected page's format are measured as the window would at 96 dpi.
  EnsureGuiApplication();
  QtFontMetrics fonts;
  CharMetricsSource metrics(&fonts, 96, 96);
  // Messages counted before this point are not the import's, so an unchanged count means the
  // failure still needs a line of its own.
  const int before = prompt.MessageCount();
  if (ImportTableFile(doc, input, o.Value("--sheet").value_or(""), options, metrics) == 0) {
    if (prompt.MessageCount() == before) err << input << ": no page to import\n";
    return 1;
  }
  return WriteLabelFile(doc, output) ? 0 : 1;
}

}  // namespace kelvora
