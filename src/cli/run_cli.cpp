#include <ostream>

#include "cli/commands.h"

namespace kelvora {

const std::vector<CommandHelp>& CommandHelpTable() {
  static const std::vector<CommandHelp> table = {
      {"dump", "kelvora-cli dump FILE.lab",
       "Reads a label project file and prints its settings and pages as one JSON object.\n"
       "Exit status 0 when at least one page was read, else 1."},
      {"build", "kelvora-cli build FILE.json -o OUT.lab",
       "Writes a label project file from the JSON that dump prints. A missing page key takes\n"
       "the value of a new page, \"number\" is ignored, missing settings take the start values."},
      {"expand",
       "kelvora-cli expand TEXT [--copy K] [--rows 1|2] [--mode graphic|text] [--measuring] "
       "[--raw]",
       "Splits page content into its rows and expands its escapes for copy K (default 0), as the\n"
       "label of that copy shows it. Prints {\"row1\":..,\"row2\":..,\"count\":N}, N being the\n"
       "number of values of the content's sequence (0 without one). The mode defaults to text."},
      {"fit",
       "kelvora-cli fit FILE.lab [--mode graphic|text] [--column NAME --text VALUE] "
       "[--screen-dpi N]",
       "Checks every page of FILE against the print head and its length, with VALUE proposed\n"
       "for column NAME (content, font, rows, direction, frame, spacing or length); without\n"
       "--column each page's own content. Prints {\"pages\":[{\"number\":..,\"fits\":..}]},\n"
       "with \"cut\" (the content cut to what fits) for the content column. The mode defaults\n"
       "to the file's; screen fonts are measured at N pixels per inch (default 96)."},
      {"import", "kelvora-cli import FILE [--into DOC.lab] [--after N] -o OUT.lab",
       "Imports FILE as the Import command does: a name ending in \"lab\" (any case) is read as a\n"
       "label project file, anything else as text, one page per line (UTF-8 or GBK). The pages\n"
       "go into an empty document with the start settings, or into the pages and settings of\n"
       "DOC.lab; after page N when given, else at the end. Writes OUT.lab and prints the count.\n"
       "Exit status 1 when nothing was imported (OUT.lab is then not written)."},
      {"export", "kelvora-cli export DOC.lab [--selected 1,3,...] -o OUT.txt",
       "Writes the contents of all pages of DOC.lab, or of the listed ones, to OUT.txt as the\n"
       "Export command does: one line per page, GBK, CR LF after each. Prints the count."},
      {"decode", "kelvora-cli decode STREAM.bin [--png-dir DIR]",
       "Splits printer bytes into commands, one line each: \"ESC X PAYLOAD\" for an escape\n"
       "command, \"TEXT\" and the bytes in hexadecimal for raw text, \"ESC B ...\" and then\n"
       "\"RASTER C\" (C label column groups) for a raster block. Bytes that cannot be decoded\n"
       "give \"ERROR offset N\" and exit status 1. With --png-dir every raster block becomes\n"
       "DIR/raster_NNNN.png, 128 dots high (dot 0 on top), ink black."},
      {"vprinter", "kelvora-cli vprinter [--png-dir DIR]",
       "A virtual printer: opens a pseudo-terminal in raw mode, prints its device path, and\n"
       "decodes what arrives there, live, as decode does, until interrupted (Ctrl+C). Point a\n"
       "port at the path (profile section Ports, or print --device) to see what a job sends.\n"
       "Exit status 1 when something could not be decoded."},
  };
  return table;
}

void PrintCommandHelp(const std::string& name, std::ostream& out) {
  for (const CommandHelp& c : CommandHelpTable()) {
    if (name == c.name) out << "usage: " << c.usage << "\n\n" << c.summary << '\n';
  }
}

namespace {

void PrintToolHelp(std::ostream& out) {
  out << "usage: kelvora-cli COMMAND [ARGS...]\n\n"
         "The cable and tube marking printer's tools without a window.\n\n"
         "Commands:\n";
  for (const CommandHelp& c : CommandHelpTable()) out << "  " << c.usage << '\n';
  out << "\nkelvora-cli COMMAND --help tells more about one command.\n";
}

bool WantsHelp(const Args& args) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace

int RunCli(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintToolHelp(args.empty() ? err : out);
    return args.empty() ? 2 : 0;
  }
  const std::string& name = args[0];
  Args rest(args.begin() + 1, args.end());
  if (WantsHelp(rest)) {
    for (const CommandHelp& c : CommandHelpTable()) {
      if (name == c.name) {
        PrintCommandHelp(name, out);
        return 0;
      }
    }
  }
  if (name == "dump") return RunDump(rest, out, err);
  if (name == "build") return RunBuild(rest, out, err);
  if (name == "expand") return RunExpand(rest, out, err);
  if (name == "fit") return RunFit(rest, out, err);
  if (name == "import") return RunImport(rest, out, err);
  if (name == "export") return RunExport(rest, out, err);
  if (name == "decode") return RunDecode(rest, out, err);
  if (name == "vprinter") return RunVprinter(rest, out, err);
  err << "kelvora-cli: unknown command '" << name << "'\n";
  PrintToolHelp(err);
  return 2;
}

}  // namespace kelvora
