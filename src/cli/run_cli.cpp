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
  if (name == "decode") return RunDecode(rest, out, err);
  if (name == "vprinter") return RunVprinter(rest, out, err);
  err << "kelvora-cli: unknown command '" << name << "'\n";
  PrintToolHelp(err);
  return 2;
}

}  // namespace kelvora
