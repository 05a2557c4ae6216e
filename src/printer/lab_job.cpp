// A label project file on the marker: read and printed exactly as kelvora-cli print does it, with
// the job's attributes as the tool's options, so that the port receives the bytes kelvora-cli
// stream writes for the same options.
#include <algorithm>
#include <sstream>

#include "cli/cli_options.h"
#include "cli/cli_prompt.h"
#include "cli/job_options.h"
#include "document/label_document.h"
#include "platform/ini_profile.h"
#include "print/job/text_mode_chinese.h"
#include "printer/job_arguments.h"
#include "printer/marker_driver.h"
#include "printer/marker_jobs.h"
#include "printer/printer_job.h"

namespace kelvora {
namespace {

LabelJobAttributes AttributesOf(pappl_pr_options_t* options) {
  LabelJobAttributes a;
  a.copies = options != nullptr ? options->copies : 1;
  a.mode = JobOption(options, ATTR_MODE);
  a.clear = JobOption(options, ATTR_CLEAR);
  a.replaceFont = JobOption(options, ATTR_REPLACE_FONT);
  a.dataOnly = JobOption(options, ATTR_DATA_ONLY);
  return a;
}

// The messages of the reading, one line.
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) line += c == '\n' ? ' ' : c;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

bool PrintLabelFileJob(pappl_job_t* job, pappl_device_t* device, void* data) {
  (void)device;
  (void)data;
  PrinterJob pj(job);
  pappl_pr_options_t* options = papplJobCreatePrintOptions(job, 0, false);
  const LabelJobAttributes attributes = AttributesOf(options);
  papplJobDeletePrintOptions(options);

  std::string error;
  std::optional<std::vector<std::string>> args = LabelJobArguments(attributes, error);
  if (!args) return pj.Refuse("job attribute " + error, PAPPL_JREASON_ERRORS_DETECTED);
  args->insert(args->end(), {"--", papplJobGetFilename(job)});
  CliOptions o;
  if (!o.Parse(*args, JobValueOptions(), JobFlags(), error)) {
    return pj.Refuse(error, PAPPL_JREASON_ERRORS_DETECTED);
  }
  std::ostringstream messages;
  CliPrompt prompt(messages);
  IniProfile documentProfile;
  LabelDocument doc(prompt, documentProfile);
  JobRequest request;
  if (LoadJobRequest("kelvora-printer", o, doc, request, messages) != 0) {
    return pj.Refuse(OneLine(messages.str()), PAPPL_JREASON_DOCUMENT_FORMAT_ERROR);
  }

  // The document's pages, once per copy, as the job's impressions.
  const int impressions = doc.Pages().Count() * std::max(attributes.copies, 1);
  papplJobSetImpressions(job, impressions);
  PrinterJobDialog dialog(job, request.font);
  // Text mode with Chinese on a page: the question kelvora-cli asks, answered as its --answer
  // default (graphic, the dialog says yes), so the marker prints what kelvora-cli stream writes.
  // The dialog never cancels.
  AskTextModeChinese(doc.Pages(), request.settings, dialog);
  MarkerSession session(pj.Port(), dialog, pj);
  MarkerResult result;
  // More than the program's 10 copies go in runs of 10, each a job of its own on the port.
  for (int copies : CopyRuns(attributes.copies)) {
    PrintSettings settings = request.settings;
    settings.copies = copies;
    result = session.PrintPages(doc.Pages(), settings, request.screenDpi);
    if (result.end != MarkerEnd::Done) break;
  }
  if (result.end == MarkerEnd::Done) papplJobSetImpressionsCompleted(job, impressions);
  return pj.Finish(result);
}

}  // namespace kelvora
