// The subcommands of kelvora-cli. Each returns the process exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kelvora {

using Args = std::vector<std::string>;

int RunDump(const Args& args, std::ostream& out, std::ostream& err);
int RunBuild(const Args& args, std::ostream& out, std::ostream& err);
int RunExpand(const Args& args, std::ostream& out, std::ostream& err);
int RunFit(const Args& args, std::ostream& out, std::ostream& err);
int RunImport(const Args& args, std::ostream& out, std::ostream& err);
int RunImportTable(const Args& args, std::ostream& out, std::ostream& err);
int RunExport(const Args& args, std::ostream& out, std::ostream& err);
int RunDecode(const Args& args, std::ostream& out, std::ostream& err);
int RunStream(const Args& args, std::ostream& out, std::ostream& err);
int RunRender(const Args& args, std::ostream& out, std::ostream& err);
// Ctrl+C (SIGINT) or SIGTERM cancels the job: exit status 130.
int RunPrint(const Args& args, std::ostream& out, std::ostream& err);
// Runs until SIGINT or SIGTERM.
int RunVprinter(const Args& args, std::ostream& out, std::ostream& err);

// Every subcommand's usage line and what it does.
struct CommandHelp {
  const char* name;
  const char* usage;
  const char* summary;
};
const std::vector<CommandHelp>& CommandHelpTable();
void PrintCommandHelp(const std::string& name, std::ostream& out);

// Dispatch used by main and by the tests.
int RunCli(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace kelvora
