/*
 * Writes everything the backend tells CUPS as single prefixed lines on standard error, all through
 * CupsLine. BackendJobDialog answers the print job's questions from the preset answers of the job
 * request and turns page fields and sent units into INFO lines and media progress. BackendLinkHost
 * turns the link's status texts and port events into INFO lines and STATE reason changes. Both
 * remember the last text or value they wrote and skip repeats, so CUPS gets a line only when
 * something changed.
 */
#include "backend/backend_messages.h"

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <sstream>

#include "platform/messages.h"
#include "print/job/font_replace.h"

namespace kelvora {

// A line break inside the text would start a new line CUPS reads without a prefix, so breaks
// become spaces; std::endl flushes each line at once.
void CupsLine(std::ostream& err, const char* prefix, const std::string& text) {
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  err << prefix << ' ' << line << std::endl;
}

void CupsLines(std::ostream& err, const char* prefix, const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Empty lines are skipped, so a text ending in a newline gives no blank message.
    if (!line.empty()) CupsLine(err, prefix, line);
  }
}

void ReportProgress(std::ostream& err, int percent, int& last) {
  // A value outside 0..100 is clamped first, so 130 reports 100; the dialog starts `last` at -1,
  // so a first 0 is still written.
  percent = std::clamp(percent, 0, 100);
  if (percent == last) return;
  last = percent;
  err << "ATTR: job-media-progress=" << percent << std::endl;
}

BackendJobDialog::BackendJobDialog(std::ostream& err, const JobRequest& request)
    : err_(err), answer_(request.answer), font_(request.font) {}

MsgAnswer BackendJobDialog::Message(const MessageRequest& request) {
  const bool question =
      request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel;
  if (question) {
    // A question is logged with the preset answer appended, " yes" only for MsgAnswer::Yes and "
    // no" for any other, and that answer is returned without waiting.
    CupsLine(err_, "INFO:", request.text + (answer_ == MsgAnswer::Yes ? " yes" : " no"));
    return answer_;
  }
  // The program shows its errors with the warning sign. One line: CUPS shows the last one as the
  // printer's state message, and the cause comes first.
  CupsLine(err_, request.icon == MsgIcon::Information ? "INFO:" : "ERROR:", request.text);
  return request.defaultButton;
}

void BackendJobDialog::ShowFields(const JobFields& f) {
  const std::string page = std::string(Text(Msg::JobLabelPageNumber)) + f.pageNumber + "  " +
                           Text(Msg::JobLabelCopiesPrinted) + std::to_string(f.copiesPrinted);
  if (page == lastPage_) return;
  lastPage_ = page;
  CupsLine(err_, "INFO:", page);
}

void BackendJobDialog::ShowUnitsSent(const JobCount& count) {
  // The larger of the round's planned total and the count's own total is the divisor: 20 units
  // before this round, 5 sent now and 50 in all give 100 * 25 / 50 = 50 percent, rounded down.
  const int64_t total = std::max<int64_t>(total_, count.total);
  if (total > 0) ReportProgress(err_, static_cast<int>(100 * (before_ + count.sent) / total), percent_);
}

FontReplaceAnswer BackendJobDialog::AskReplacementFont() {
  std::string what = std::string(Text(Msg::FontReplaceTitle)) + ": ";
  if (font_.button == FontReplaceButton::Closed) {
    what += "closed";
  } else {
    what += FontReplaceItem(font_.item);
  }
  CupsLine(err_, "DEBUG:", what);
  return font_;
}

void BackendLinkHost::SetReasons(bool paperOut, bool offline, bool connecting) {
  struct Reason {
    bool& now;
    bool want;
    const char* name;
  };
  // Each Reason refers to its member flag, so assigning r.now updates the stored state; only a
  // flag that changes writes a line, e.g. offline turning on writes "STATE: +offline-report".
  for (const Reason& r : {Reason{reasonPaper_, paperOut, "media-empty-error"},
                          Reason{reasonOffline_, offline, "offline-report"},
                          Reason{reasonConnecting_, connecting, "connecting-to-device"}}) {
    if (r.now == r.want) continue;
    r.now = r.want;
    err_ << "STATE: " << (r.want ? '+' : '-') << r.name << std::endl;
  }
}

void BackendLinkHost::ShowLinkStatus(const std::string& text) {
  if (text == Text(Msg::StatusWriteStarted)) return;
  // The sending text ends a stall and forgets the last text; it is written only when a stall or
  // another text came before, and the reasons are recomputed from the last port hint.
  if (text == Text(Msg::StatusSending)) {
    // The printer takes data again.
    if (stalled_ || !last_.empty()) CupsLine(err_, "INFO:", text);
    stalled_ = false;
    last_.clear();
    SetReasons(hint_ == PortHint::PaperOut, hint_ == PortHint::OffLine, false);
    return;
  }
  // A stall marks the printer off-line until sending resumes; the stall text itself then goes
  // through the repeat check below.
  if (text.rfind(Text(Msg::StatusStalled), 0) == 0) {
    stalled_ = true;
    SetReasons(hint_ == PortHint::PaperOut, true, false);
  }
  if (text == last_) return;
  last_ = text;
  CupsLine(err_, "INFO:", text);
}

void BackendLinkHost::ShowPortHint(PortHint hint) {
  hint_ = hint;
  // Off-line stays reported while a stall lasts, even when the hint itself is not OffLine.
  SetReasons(hint == PortHint::PaperOut, hint == PortHint::OffLine || stalled_, false);
}

void BackendLinkHost::ShowPortWait(const PortError& e) {
  // Busy or not there: the job waits for its turn or its printer; there but not ready: off-line.
  const int err = e.Errno();
  const bool connecting = err == EBUSY || err == ENOENT || err == ENODEV || err == ENXIO;
  // Paper-out is cleared during a wait, and exactly one of offline-report and connecting-to-device
  // is set.
  SetReasons(false, !connecting, connecting);
  const std::string text = "waiting for the printer: " + PortOpenMessage(e, PortReader::Backend);
  if (text == last_) return;
  last_ = text;
  CupsLine(err_, "INFO:", text);
}

void BackendLinkHost::ShowPortReady() {
  SetReasons(false, false, false);
  // Clearing last_ lets the same wait text be written again if the port is lost later.
  last_.clear();
  CupsLine(err_, "INFO:", "the printer is there: printing");
}

}  // namespace kelvora
