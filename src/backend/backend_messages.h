// What the backend tells CUPS on standard error, one prefixed line each: "INFO:" for the job's
// progress and the watchdog's texts (the printer's state message), "STATE:" for a printer out of
// paper or off-line, "ATTR: job-media-progress=N" for how far the job is, "DEBUG:" for the rest,
// "ERROR:" and "WARNING:" for trouble.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/job_options.h"
#include "print/job/job_dialog.h"
#include "print/link/headless_link_host.h"

namespace kelvora {

// One line to CUPS: the prefix, then the text with its line breaks made spaces.
void CupsLine(std::ostream& err, const char* prefix, const std::string& text);

// The job's dialog: questions take the answer of the job's options (yes), the font replacement
// its kelvora-replace-font, and the fields become progress.
class BackendJobDialog : public JobDialog {
 public:
  BackendJobDialog(std::ostream& err, const JobRequest& request);

  MsgAnswer Message(const MessageRequest& request) override;
  void ShowFields(const JobFields& fields) override;
  void SetProgressRange(int maximum) override { range_ = maximum; }
  void SetProgressPos(int position) override;
  FontReplaceAnswer AskReplacementFont() override;

 private:
  std::ostream& err_;
  const MsgAnswer answer_;
  const FontReplaceAnswer font_;
  int range_ = 0;
  int percent_ = -1;
  std::string lastPage_;
};

// The link's host: the watchdog's texts as the printer's state message, the status lines' hint
// as printer-state-reasons.
class BackendLinkHost : public HeadlessLinkHost {
 public:
  explicit BackendLinkHost(std::ostream& err) : err_(err) {}
  void ShowLinkStatus(const std::string& text) override;
  void ShowPortHint(PortHint hint) override;

 private:
  std::ostream& err_;
  std::string last_;  // the stall last told
};

// "ATTR: job-media-progress=N" when N changed (0..100).
void ReportProgress(std::ostream& err, int percent, int& last);

}  // namespace kelvora
