// The bytes a print job would put on the port, written to a file without a port and without
// pacing. The file is written as the job makes it, so a stream of any length costs no memory.
#include <ostream>

#include "cli/cli_prompt.h"
#include "cli/commands.h"
#include "cli/job_options.h"
#include "document/print_settings.h"
#include "platform/streamed_file.h"
#include "print/job/print_job.h"
#include "print/job/text_mode_chinese.h"
#include "print/stream/file_sink.h"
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

  const std::string output = *o.Value("-o");
  StreamedFile file(output);
  if (!file.Open()) {
    err << "kelvora-cli stream: cannot write " << output << '\n';
    return 1;
  }
  CliJobDialog dialog(err, request, false);
  // Chinese in text mode: --answer yes prints in graphic mode, no leaves the Chinese out.
  if (!AskTextModeChinese(doc.Pages(), request.settings, dialog)) return 1;
  FileSink sink(file);
  PrintJob job(doc.Pages(), request.settings, sink, dialog);
  if (request.settings.printMode == PrintMode::Graphic) {
    EnsureGuiApplication();
    job.SetScreenDpi({request.screenDpi, request.screenDpi});
    job.SetCanvasMaker(QtCanvasMaker());
  }
  const KeptStream kept = RunKeepingStream([&job] { return job.Run(); }, file);
  if (!kept.kept) {
    err << "kelvora-cli stream: cannot write " << output << '\n';
    return 1;
  }
  if (kept.result != Sent::Written) {
    err << "kelvora-cli stream: the job stopped early"
        << (kept.outOfMemory ? " (out of memory)" : "") << "; " << output << " holds the "
        << file.Size() << " bytes sent until then\n";
    return 1;
  }
  return 0;
}

}  // namespace kelvora
