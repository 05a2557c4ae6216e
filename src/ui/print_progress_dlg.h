// "页面打印进行中": where the job goes, the job's fields, progress, link status and icons, and the
// start / cancel button. The job runs inside the button's handler; every wait pumps this dialog's
// events, so the button and the close box keep working while it runs. When the profile names a
// CUPS queue (Printer/Name "CUPS:NAME") the job goes there and the status line follows it in the
// queue. At the end the dialog says how the job ended ("打印完毕", "cancelled after label N of
// M") and its button closes it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "document/page_store.h"
#include "platform/ini_profile.h"
#include "print/job/graphic_page_data.h"
#include "print/job/job_dialog.h"
#include "print/job/print_job.h"
#include "print/job/print_start.h"
#include "print/link/printer_link.h"
#include "print/link/queue_link.h"
#include "ui/format_dlgs.h"

namespace kelvora {

class CPrintProgressDlg : public QDialog, public JobDialog, public LinkHost {
  Q_OBJECT

 public:
  // `prompt` shows the job's messages and questions; `adjust` may change the link's settings
  // (tests shorten its pauses); `clock` is the watchdog's time base.
  CPrintProgressDlg(const PageStore& pages, const PrintSettings& settings,
                    const IniProfile& profile, Prompt& prompt, ScreenDpi dpi,
                    DialogRunner runDialog, QWidget* parent = nullptr,
                    std::function<void(LinkConfig&)> adjust = {}, SecondsClock clock = {});
  ~CPrintProgressDlg() override;

  void OnStartPrint();
  bool Started() const { return started_; }
  bool Finished() const { return finished_; }
  QPushButton* startButton() const { return start_; }
  QString StatusText() const { return status_->text(); }
  LinkIcon VisibleIcon() const;
  QString FieldText(int control) const;  // 1047 .. 1053
  QProgressBar* progressBar() const { return progress_; }
  // Where the job goes: "LPT1（/dev/lp0）", "CUPS 队列 marker（服务器 …）".
  QString DestinationText() const { return destination_->text(); }
  // How the job ended (empty before the end, or when the port did not open).
  const JobOutcome& Outcome() const { return outcome_; }
  PrinterLink& Link() { return *link_; }
  // The link the job goes through: the port's, or the queue's.
  JobLink& ActiveLink() { return queueLink_ ? static_cast<JobLink&>(*queueLink_) : *link_; }

  // JobDialog
  MsgAnswer Message(const MessageRequest& request) override;
  void ShowFields(const JobFields& fields) override;
  void SetProgressRange(int maximum) override;
  void SetProgressPos(int position) override;
  FontReplaceAnswer AskReplacementFont() override;
  void SetWaitCursor(bool on) override;
  void ShowPageSent() override;

  // LinkHost (the two notices arrive on the writer thread and are queued onto this one)
  void OnWriteProgress(const WriteProgress& progress) override;
  void OnWriteError() override;
  void AttachLink(PrinterLink* link) override { attached_ = link; }
  void ShowLinkStatus(const std::string& text) override;
  void ShowLinkIcon(LinkIcon icon) override;
  void PumpOneEvent() override;
  void PumpPendingEvents() override;
  void SetWatchdogRunning(bool running) override;

  // The close box and Escape: asks for a cancel while the job runs.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  bool MayClose();
  // The job has ended: the dialog says how and waits to be closed.
  void ShowEnd(const StartedJob& started);

  Prompt& prompt_;
  DialogRunner run_;
  std::unique_ptr<PrinterLink> link_;
  std::unique_ptr<QueueLink> queueLink_;
  std::unique_ptr<PrintJob> job_;
  PrinterLink* attached_ = nullptr;
  bool started_ = false;
  bool finished_ = false;
  JobOutcome outcome_;
  QLineEdit* fields_[7];
  QLineEdit* destination_;
  QProgressBar* progress_;
  QLabel* status_;
  QLabel* icons_[3];
  QPushButton* start_;
  QTimer watchdog_;
};

}  // namespace kelvora
