// What the backend tells CUPS on standard error, one prefixed line each: "INFO:" for the job's
// progress and the watchdog's texts (the printer's state message), "STATE:" for the printer's
// state reasons (out of paper, off-line or taking nothing, the port busy or absent while the job
// waits for it), "ATTR: job-media-progress=N" for how far the job is, "DEBUG:" for the rest,
// "ERROR:" for trouble (lpstat -p shows the last one as the reason).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "cli/job_options.h"
#include "print/job/job_dialog.h"
#include "print/link/printer_link.h"

namespace kelvora {

// One line to CUPS: the prefix, then the text with its line breaks made spaces.
void CupsLine(std::ostream& err, const char* prefix, const std::string& text);
// Every line of `text` as a line of its own.
void CupsLines(std::ostream& err, const char* prefix, const std::string& text);

// The job's dialog: questions take the answer of the job's options (yes), the font replacement
// its kelvora-replace-font, the fields become progress, and the labels (pages) sent the job's
// media progress.
class BackendJobDialog : public JobDialog {
 public:
  BackendJobDialog(std::ostream& err, const JobRequest& request);

  // The units of the rounds before this one, and of the whole job: the progress counts from
  // there.
  void SetRound(int64_t sentBefore, int64_t total) {
    before_ = sentBefore;
    total_ = total;
  }

  MsgAnswer Message(const MessageRequest& request) override;
  void ShowFields(const JobFields& fields) override;
  void SetProgressRange(int) override {}
  void SetProgressPos(int) override {}
  void ShowUnitsSent(const JobCount& count) override;
  FontReplaceAnswer AskReplacementFont() override;

 private:
  std::ostream& err_;
  const MsgAnswer answer_;
  const FontReplaceAnswer font_;
  int64_t before_ = 0;
  int64_t total_ = 0;
  int percent_ = -1;
  std::string lastPage_;
};

// The link as CUPS sees it (the session's link events): the watchdog's texts as the printer's
// state message, and the printer's state reasons: media-empty-error and offline-report from the
// status lines, offline-report while the printer takes nothing, connecting-to-device or
// offline-report while the job waits for the port.
class BackendLinkHost : public LinkView {
 public:
  explicit BackendLinkHost(std::ostream& err) : err_(err) {}
  void ShowLinkIcon(LinkIcon) override {}
  void ShowLinkStatus(const std::string& text) override;
  void ShowPortHint(PortHint hint) override;
  void ShowPortWait(const PortError& e) override;
  void ShowPortReady() override;

 private:
  // Tells CUPS the reasons that changed.
  void SetReasons(bool paperOut, bool offline, bool connecting);

  std::ostream& err_;
  std::string last_;  // the stall or wait last told
  PortHint hint_ = PortHint::None;
  bool stalled_ = false;
  bool waitingOffline_ = false;
  bool reasonPaper_ = false, reasonOffline_ = false, reasonConnecting_ = false;
};

// "ATTR: job-media-progress=N" when N changed (0..100).
void ReportProgress(std::ostream& err, int percent, int& last);

}  // namespace kelvora
