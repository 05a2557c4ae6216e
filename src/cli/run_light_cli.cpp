// kelvora-cli: the commands that need no drawing, in a program that loads no GUI library; the
// rest it hands to kelvora-cli-qt (main.cpp).
#include <ostream>
#include <sstream>

#include "cli/commands.h"

namespace kelvora {

int RunLightCli(const Args& given, std::ostream& out, std::ostream& err) {
  Args args = given;
  if (const std::optional<int> status = RunCliFront(args, out, err)) return *status;
  const std::string& name = args[0];
  const Args rest(args.begin() + 1, args.end());
  const CliDrawing none;
  if (name == "dump") return RunDump(rest, out, err);
  if (name == "build") return RunBuild(rest, out, err);
  if (name == "expand") return RunExpand(rest, out, err);
  if (name == "import") return RunImport(rest, out, err);
  if (name == "export") return RunExport(rest, out, err);
  if (name == "decode") return RunDecode(rest, out, err, none);
  if (name == "code") return RunCode(rest, out, err);
  if (name == "fit") {
    // Its messages wait too: a file's pages may turn out to need the screen fonts.
    std::ostringstream messages;
    const int status = RunFit(rest, out, messages, none);
    if (status != CLI_NEEDS_DRAWING) err << messages.str();
    return status;
  }
  for (const char* drawing : {"import-table", "stream", "render", "print", "vprinter"}) {
    if (name == drawing) return CLI_NEEDS_DRAWING;
  }
  return UnknownCommand(name, err);
}

}  // namespace kelvora
