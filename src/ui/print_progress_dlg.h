// "页面打印进行中": where the job goes, the job's fields, progress, link status and icons, and the
// start / cancel button. It is a view of a print session: the job runs on the session's thread,
// its events come to this dialog's thread and show here, its questions are asked here. The start
// button's handler runs this thread's event loop until the job has ended, so the window redraws,
// and the button and the close box work, while it runs. When the profile names a CUPS queue
// (Printer/Name "CUPS:NAME") the job goes there and the status line follows it in the queue. At
// the end the dialog says how the job ended ("打印完毕", "cancelled after label N of M") and its
// button closes it.
#pragma once

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <memory>

#include "document/page_store.h"
#include "platform/ini_profile.h"
#include "print/job/graphic_page_data.h"
#include "print/session/print_session.h"
#include "ui/format_dlgs.h"

namespace kelvora {

// The job's fields in the order the dialog shows them.
enum class JobField {
  Mode,
  Material,
  Diameter,
  TotalCopies,
  CopiesPrinted,
  PageNumber,
  SequenceNumber,
};

class PrintProgressDlg : public QDialog, public SessionListener {
  Q_OBJECT

 public:
  // `prompt` shows the job's messages and questions; `adjust` may change the link's settings
  // (tests shorten its pauses); `clock` is the watchdog's time base.
  PrintProgressDlg(const PageStore& pages, const PrintSettings& settings, const IniProfile& profile,
                   Prompt& prompt, ScreenDpi dpi, DialogRunner runDialog, QWidget* parent = nullptr,
                   std::function<void(LinkConfig&)> adjust = {}, SecondsClock clock = {});
  ~PrintProgressDlg() override;

  void OnStartPrint();
  bool Started() const { return started_; }
  bool Finished() const { return finished_; }
  QPushButton* startButton() const { return start_; }
  QString StatusText() const { return status_->text(); }
  LinkIcon VisibleIcon() const;
  QString FieldText(JobField field) const;
  QProgressBar* progressBar() const { return progress_; }
  // Where the job goes: "LPT1（/dev/lp0）", "CUPS 队列 marker（服务器 …）".
  QString DestinationText() const { return destination_->text(); }
  // How the job ended (empty before the end, or when the port did not open).
  const JobOutcome& Outcome() const { return outcome_; }
  PrinterLink& Link() { return *session_->Port(); }
  // The link the job goes through: the port's, or the queue's.
  JobLink& ActiveLink() { return session_->Link(); }

  // SessionListener: on the session's thread, brought to this one.
  void OnEvent(const SessionEvent& event) override;
  MsgAnswer Answer(const MessageRequest& request) override;
  FontReplaceAnswer AnswerReplacementFont() override;

  // The close box and Escape: asks for a cancel while the job runs.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  bool MayClose();
  // One event of the session, on this dialog's thread.
  void Show(const SessionEvent& event);
  void ShowFields(const JobFields& fields);
  void ShowLinkIcon(LinkIcon icon);
  // The job has ended: the dialog says how and waits to be closed.
  void ShowEnd(const StartedJob& started);

  Prompt& prompt_;
  DialogRunner run_;
  std::unique_ptr<PrintSession> session_;
  bool queue_ = false;
  bool started_ = false;
  bool finished_ = false;
  bool waitCursor_ = false;
  JobOutcome outcome_;
  StartedJob end_;
  QEventLoop* running_ = nullptr;  // the start button's loop while the job runs
  QLineEdit* fields_[7];
  QLineEdit* destination_;
  QProgressBar* progress_;
  QLabel* status_;
  QLabel* icons_[3];
  QPushButton* start_;
};

}  // namespace kelvora
