// The bytes a print job would put on the port, written to a file without a port and without
// pacing.
#include <ostream>

#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/job_options.h"
#include "platform/atomic_file.h"
#include "print/print_job.h"
#include "qtplatform/gui_app.h"
#include "qtplatform/qt_raster_canvas.h"

namespace kelvora {

int RunStream(const Args& args, std::ostream& /*out*/, std::ostream& err) {
  CliOptions o;
  std::string error;
  std::vector<std::string> values = JobValueOptions();
  values.push_back("-o");
  if (!o.Parse(args, values, JobFlags(), error) || o.Positional().size() != 1 || !o.Value("-o")) {
    if (!error.empty()) err << "kelvora-cli stream: " << error << '\n';
    PrintCommandHelp("stream", err);
    return 2;
  }
  CliPrompt prompt(err);
  IniProfile profile;  // in memory: the job reads no setting of the user's
  LabelDocument doc(prompt, profile);
  JobRequest request;
  if (int status = LoadJobRequest("stream", o, doc, request, err)) return status;

  CliJobDialog dialog(err, request, false);
  CollectingSink sink;
  PrintJob job(doc.Pages(), request.settings, sink, dialog);
  if (request.settings.m_nPrintMode == PRINTMODE_GRAPHIC) {
    EnsureGuiApplication();
    job.SetScreenDpi({request.screenDpi, request.screenDpi});
    job.SetCanvasMaker(QtCanvasMaker());
  }
  const int result = job.Run();
  const std::string output = *o.Value("-o");
  if (!WriteFileAtomically(output, sink.Bytes())) {
    err << "kelvora-cli stream: cannot write " << output << '\n';
    return 1;
  }
  if (result != 0) {
    err << "kelvora-cli stream: the job stopped early; " << output << " holds the "
        << sink.Bytes().size() << " bytes sent until then\n";
    return 1;
  }
  return 0;
}

}  // namespace kelvora
