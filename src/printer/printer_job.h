// What every job of the marker's printer has: its printer's port and pace, the material loaded,
// the job's questions answered as its attributes say, its cancel and the link's state passed to
// the printer, and its end told in IPP's terms (state reasons and the job's message).
#pragma once

#include <pappl/pappl.h>

#include <string>

#include "print/job/job_dialog.h"
#include "printer/marker_media.h"
#include "printer/marker_session.h"
#include "printer/marker_state.h"

namespace kelvora {

// The job's dialog: questions take "yes" (as kelvora-cli's --answer default), the font
// replacement the job's choice, and messages go to the job's log and message.
class PrinterJobDialog : public JobDialog {
 public:
  PrinterJobDialog(pappl_job_t* job, FontReplaceAnswer font) : job_(job), font_(font) {}

  MsgAnswer Message(const MessageRequest& request) override;
  void ShowFields(const JobFields& fields) override;
  void SetProgressRange(int maximum) override { (void)maximum; }
  void SetProgressPos(int position) override { (void)position; }
  FontReplaceAnswer AskReplacementFont() override { return font_; }

 private:
  pappl_job_t* job_;
  const FontReplaceAnswer font_;
  std::string lastPage_;
};

class PrinterJob : public MarkerWatcher {
 public:
  explicit PrinterJob(pappl_job_t* job);
  ~PrinterJob() override;
  PrinterJob(const PrinterJob&) = delete;
  PrinterJob& operator=(const PrinterJob&) = delete;

  pappl_job_t* Job() const { return job_; }
  // The device and the printer's pace settings (kelvora-sleep-time, kelvora-handshake).
  const MarkerPort& Port() const { return port_; }
  // The material and diameter of the printer's ready media.
  const LoadedMaterial& Loaded() const { return loaded_; }

  // The job is over: its message and reasons say how; false when it failed (PAPPL then aborts it).
  bool Finish(const MarkerResult& result);
  // The document cannot be printed (nothing was sent): the reason in the job's message.
  bool Refuse(const std::string& why, pappl_jreason_t reason);

  // MarkerWatcher
  bool CancelRequested() override { return papplJobIsCanceled(job_); }
  void PortWaiting(const std::string& why) override;
  void PortOpened() override;
  void LinkState(MarkerHint hint, bool stalled) override;

 private:
  pappl_job_t* job_;
  pappl_printer_t* printer_;
  MarkerState* state_;
  MarkerPort port_;
  LoadedMaterial loaded_;
  bool recovered_ = false;
};

// A vendor attribute of the job, or the printer's default for it (empty when neither is there).
std::string JobOption(pappl_pr_options_t* options, const char* name);

}  // namespace kelvora
