/*
 * Connects a PAPPL job to the marker. PrinterJob's constructor reads the port settings saved as
 * "-default" driver attributes and the material from the first ready media, then tells the
 * printer's shared state that a job started; its destructor reports the end. Finish and Refuse
 * turn a marker result or a refusal into the job's log, state message, reasons and return value.
 * PortWaiting, PortOpened and LinkState forward port events to that shared state. PrinterJobDialog
 * answers the marker's messages without a user by logging them.
 */
#include "printer/printer_job.h"

#include "platform/messages.h"
#include "printer/marker_driver.h"

namespace kelvora {
namespace {

// The printer's setting `name` ("kelvora-sleep-time-default", ...), as the web page's printing
// defaults or Set-Printer-Attributes left it.
ipp_attribute_t* Setting(ipp_t* attrs, const char* name) {
  // IPP_TAG_ZERO matches the attribute whatever its value type; missing attributes give nullptr.
  return attrs != nullptr ? ippFindAttribute(attrs, name, IPP_TAG_ZERO) : nullptr;
}

}  // namespace

MsgAnswer PrinterJobDialog::Message(const MessageRequest& request) {
  // No one is present to answer, so each yes/no question is taken as Yes. The log notes that with
  // " yes", and any other message returns its default button.
  const bool question =
      request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel;
  const pappl_loglevel_t level = request.icon == MsgIcon::Warning || request.icon == MsgIcon::Error
                                     ? PAPPL_LOGLEVEL_WARN
                                     : PAPPL_LOGLEVEL_INFO;
  papplLogJob(job_, level, "%s%s", request.text.c_str(), question ? " yes" : "");
  papplJobSetMessage(job_, "%s", request.text.c_str());
  return question ? MsgAnswer::Yes : request.defaultButton;
}

void PrinterJobDialog::ShowFields(const JobFields& f) {
  // The message changes only when the page number does, so repeated reports for one page leave it
  // as it is.
  if (f.pageNumber == lastPage_) return;
  lastPage_ = f.pageNumber;
  papplJobSetMessage(job_, "%s%s  %s%d", Text(Msg::JobLabelPageNumber), f.pageNumber.c_str(),
                     Text(Msg::JobLabelCopiesPrinted), f.copiesPrinted);
}

PrinterJob::PrinterJob(pappl_job_t* job)
    : job_(job), printer_(papplJobGetPrinter(job)), state_(StateOf(printer_)) {
  if (state_ != nullptr) port_.device = state_->Port();
  // A setting that is absent leaves the port's own default. The attributes returned here are
  // deleted at the end of this block.
  if (ipp_t* attrs = papplPrinterGetDriverAttributes(printer_)) {
    std::string defaultName = std::string(ATTR_SLEEP_TIME) + "-default";
    if (ipp_attribute_t* a = Setting(attrs, defaultName.c_str())) {
      port_.sleepTime = ippGetInteger(a, 0);
    }
    defaultName = std::string(ATTR_HANDSHAKE) + "-default";
    if (ipp_attribute_t* a = Setting(attrs, defaultName.c_str())) {
      port_.handshake = ippGetBoolean(a, 0) != 0;
    }
    ippDelete(attrs);
  }
  pappl_pr_driver_data_t data;
  if (papplPrinterGetDriverData(printer_, &data) != nullptr) {
    // Only the first ready media slot counts. Its width is in hundredths of a millimetre: 650 is
    // logged as 6.50 mm.
    loaded_ = MaterialOfReadyMedia(data.media_ready[0].type, data.media_ready[0].size_width);
    if (!loaded_.exact) {
      papplLogJob(job_, PAPPL_LOGLEVEL_WARN,
                  "The ready media (%s, %.2f mm) are not a material of the marker; printing on "
                  "material %d, diameter %d.",
                  data.media_ready[0].type, data.media_ready[0].size_width / 100.0,
                  loaded_.material, loaded_.diameter);
    }
  }
  // Paired with JobEnded in the destructor, so the state sees every job end, including an early
  // return through Refuse.
  if (state_ != nullptr) state_->JobStarted(printer_);
}

PrinterJob::~PrinterJob() {
  // recovered_ is true only when Finish saw Done.
  if (state_ != nullptr) state_->JobEnded(printer_, recovered_);
}

bool PrinterJob::Finish(const MarkerResult& r) {
  // When the marker still holds part of a job, the warning comes first. A cancelled job then ends
  // there as a success; any other end goes on to the switch.
  if (r.partial) {
    papplLogJob(job_, PAPPL_LOGLEVEL_WARN, "%s", Text(Msg::MarkerHoldsPart));
    papplJobSetMessage(job_, "%s", Text(Msg::MarkerHoldsPart));
    // Done and Cancelled return true, Refused and Failed false.
    if (r.end == MarkerEnd::Cancelled) return true;
  }
  switch (r.end) {
    case MarkerEnd::Done:
      recovered_ = true;
      papplLogJob(job_, PAPPL_LOGLEVEL_INFO, "%llu bytes sent to %s.",
                  static_cast<unsigned long long>(r.bytes), port_.device.c_str());
      return true;
    case MarkerEnd::Cancelled:
      papplLogJob(job_, PAPPL_LOGLEVEL_INFO,
                  "Cancelled after %llu bytes, after the label under way.",
                  static_cast<unsigned long long>(r.bytes));
      return true;
    case MarkerEnd::Refused:
      papplLogJob(job_, PAPPL_LOGLEVEL_ERROR, "%s", r.detail.c_str());
      papplJobSetMessage(job_, "%s", r.detail.c_str());
      return false;
    case MarkerEnd::Failed:
      break;
  }
  // A failure without its own detail shows the generic write error.
  const std::string why = r.detail.empty() ? std::string(Text(Msg::WriteError)) : r.detail;
  papplLogJob(job_, PAPPL_LOGLEVEL_ERROR, "%s (%llu bytes sent)", why.c_str(),
              static_cast<unsigned long long>(r.bytes));
  papplJobSetMessage(job_, "%s", why.c_str());
  return false;
}

bool PrinterJob::Refuse(const std::string& why, pappl_jreason_t reason) {
  papplLogJob(job_, PAPPL_LOGLEVEL_ERROR, "%s", why.c_str());
  papplJobSetMessage(job_, "%s", why.c_str());
  // Returns false so a job callback can end with return pj.Refuse(...).
  papplJobSetReasons(job_, reason, PAPPL_JREASON_NONE);
  return false;
}

void PrinterJob::PortWaiting(const std::string& why) {
  papplLogJob(job_, PAPPL_LOGLEVEL_WARN, "Waiting for the marker's port: %s", why.c_str());
  papplJobSetMessage(job_, "%s", why.c_str());
  if (state_ != nullptr) state_->SetWaiting(printer_, true);
}

void PrinterJob::PortOpened() {
  if (state_ != nullptr) state_->SetWaiting(printer_, false);
}

void PrinterJob::LinkState(MarkerHint hint, bool stalled) {
  if (state_ != nullptr) state_->SetLink(printer_, hint, stalled);
}

std::string JobOption(pappl_pr_options_t* options, const char* name) {
  if (options == nullptr) return {};
  const char* value = cupsGetOption(name, options->num_vendor, options->vendor);
  // An option that is missing and one set to an empty value both give "".
  return value != nullptr ? value : "";
}

}  // namespace kelvora
