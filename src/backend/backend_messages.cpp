#include "backend/backend_messages.h"

#include <algorithm>
#include <ostream>

#include "platform/messages.h"
#include "print/job/font_replace.h"

namespace kelvora {

void CupsLine(std::ostream& err, const char* prefix, const std::string& text) {
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  err << prefix << ' ' << line << std::endl;
}

void ReportProgress(std::ostream& err, int percent, int& last) {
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
    CupsLine(err_, "INFO:", request.text + (answer_ == MsgAnswer::Yes ? " yes" : " no"));
    return answer_;
  }
  const char* prefix = request.icon == MsgIcon::Error     ? "ERROR:"
                       : request.icon == MsgIcon::Warning ? "WARNING:"
                                                          : "INFO:";
  CupsLine(err_, prefix, request.text);
  return request.defaultButton;
}

void BackendJobDialog::ShowFields(const JobFields& f) {
  const std::string page = std::string(Text(Msg::JobLabelPageNumber)) + f.pageNumber + "  " +
                           Text(Msg::JobLabelCopiesPrinted) + std::to_string(f.copiesPrinted);
  if (page == lastPage_) return;
  lastPage_ = page;
  CupsLine(err_, "INFO:", page);
}

void BackendJobDialog::SetProgressPos(int position) {
  if (range_ > 0) ReportProgress(err_, static_cast<int>(100LL * position / range_), percent_);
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

void BackendLinkHost::ShowLinkStatus(const std::string& text) {
  HeadlessLinkHost::ShowLinkStatus(text);
  if (text.rfind(Text(Msg::StatusWriteDone), 0) == 0) {
    if (!last_.empty()) CupsLine(err_, "INFO:", text);
    last_.clear();
    return;
  }
  if (text == Text(Msg::StatusWriteStarted) || text == Text(Msg::StatusSending) || text == last_)
    return;
  last_ = text;
  CupsLine(err_, "INFO:", text);
}

void BackendLinkHost::ShowPortHint(PortHint hint) {
  // One reason at a time: the old one goes before the new one comes.
  err_ << "STATE: -media-empty-error,offline-report" << std::endl;
  if (hint == PortHint::PaperOut) err_ << "STATE: +media-empty-error" << std::endl;
  if (hint == PortHint::OffLine) err_ << "STATE: +offline-report" << std::endl;
}

}  // namespace kelvora
