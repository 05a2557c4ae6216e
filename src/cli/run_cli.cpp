// kelvora-cli-qt: every command, those that draw with Qt (offscreen).
#include <ostream>

#include "cli/commands.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_fonts.h"
#include "qtplatform/raster_png.h"

namespace kelvora {
namespace {

// Screen fonts and pictures through Qt, the application made on first need.
CliDrawing QtDrawing() {
  CliDrawing d;
  // The QtFontMetrics is built on the first call, after the application exists, and then every
  // later call gets the same object until exit.
  d.fonts = []() -> FontMetrics* {
    EnsureGuiApplication();
    static QtFontMetrics fonts;
    return &fonts;
  };
  // Saving a picture also makes sure the application exists before the dots are encoded.
  d.savePng = [](const RasterDots& dots, const std::string& path) {
    EnsureGuiApplication();
    return SaveRasterPng(dots, path);
  };
  return d;
}

}  // namespace

int RunCli(const Args& given, std::ostream& out, std::ostream& err) {
  Args args = given;
  // RunCliFront gets the copy, not the caller's arguments; when it returns a status, that is the
  // exit status and no command runs.
  if (const std::optional<int> status = RunCliFront(args, out, err)) return *status;
  // From here on, args[0] is taken as the command name and the rest go to that command.
  const std::string& name = args[0];
  const Args rest(args.begin() + 1, args.end());
  if (name == "dump") return RunDump(rest, out, err);
  if (name == "build") return RunBuild(rest, out, err);
  if (name == "expand") return RunExpand(rest, out, err);
  // Only fit and decode are given the Qt drawing functions; the other commands get none.
  if (name == "fit") return RunFit(rest, out, err, QtDrawing());
  if (name == "import") return RunImport(rest, out, err);
  if (name == "import-table") return RunImportTable(rest, out, err);
  if (name == "export") return RunExport(rest, out, err);
  if (name == "decode") return RunDecode(rest, out, err, QtDrawing());
  if (name == "stream") return RunStream(rest, out, err);
  if (name == "render") return RunRender(rest, out, err);
  if (name == "code") return RunCode(rest, out, err);
  if (name == "print") return RunPrint(rest, out, err);
  if (name == "vprinter") return RunVprinter(rest, out, err);
  // Any name not matched above goes to UnknownCommand.
  return UnknownCommand(name, err);
}

}  // namespace kelvora
