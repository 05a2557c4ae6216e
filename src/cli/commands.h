// The subcommands of kelvora-cli. Each returns the process exit status.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_drawing.h"
#include "platform/language.h"

namespace kelvora {

using Args = std::vector<std::string>;

int RunDump(const Args& args, std::ostream& out, std::ostream& err);
int RunBuild(const Args& args, std::ostream& out, std::ostream& err);
int RunExpand(const Args& args, std::ostream& out, std::ostream& err);
// Measures screen fonts with drawing.fonts; without them, CLI_NEEDS_DRAWING when a page (or the
// proposed font) has one.
int RunFit(const Args& args, std::ostream& out, std::ostream& err, const CliDrawing& drawing);
int RunImport(const Args& args, std::ostream& out, std::ostream& err);
int RunImportTable(const Args& args, std::ostream& out, std::ostream& err);
int RunExport(const Args& args, std::ostream& out, std::ostream& err);
// --png-dir writes with drawing.savePng; without it, CLI_NEEDS_DRAWING.
int RunDecode(const Args& args, std::ostream& out, std::ostream& err, const CliDrawing& drawing);
int RunStream(const Args& args, std::ostream& out, std::ostream& err);
int RunRender(const Args& args, std::ostream& out, std::ostream& err);
int RunCode(const Args& args, std::ostream& out, std::ostream& err);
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

// Takes "--lang NAME" or "--lang=NAME" (zh_CN or en) out of the arguments before "--" and gives
// the language named, nothing when there is none. False with `error` for a missing or unknown
// name.
bool TakeLanguageOption(Args& args, std::optional<Language>& language, std::string& error);

// The language option and the help, which every command line has first: a status when they end
// the run (help given, or a bad option), else nothing; `args` loses the option.
std::optional<int> RunCliFront(Args& args, std::ostream& out, std::ostream& err);

// The commands that need no drawing (kelvora-cli): dump, build, expand, fit, import, export and
// decode, as far as they need none; CLI_NEEDS_DRAWING for any other command line, with nothing
// printed.
int RunLightCli(const Args& args, std::ostream& out, std::ostream& err);

// Tells an unknown command and the tool's help; 2.
int UnknownCommand(const std::string& name, std::ostream& err);

// Every command (kelvora-cli-qt, and the tests). A --lang option sets the language of the texts
// for the rest of the process (main has set it from the locale and the profile before).
int RunCli(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace kelvora
