/*
 * Builds the print-progress dialog and connects it to a PrintSession that runs the job on another
 * thread. The constructor reads the link settings from the profile, makes the session with this
 * dialog as its listener, and shows the job's fields. OnStartPrint starts the session and runs a
 * local event loop until a SessionFinished event quits it. Events and questions from the session
 * arrive through OnEvent, Answer and AnswerReplacementFont, which bring them to the dialog's
 * thread with queued or blocking calls. started_ and finished_ decide whether the one button
 * starts, cancels or closes, and whether a close is let through.
 */
#include "ui/print_progress_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QThread>

#include "document/print_settings.h"
#include "platform/messages.h"
#include "print/job/print_start.h"
#include "qtplatform/qt_raster_canvas.h"
#include "ui/font_replace_dlg.h"

namespace kelvora {
namespace {

// The labels of the fields, in JobField order.
constexpr Msg kLabels[7] = {Msg::JobLabelMode,          Msg::JobLabelMaterial,
                            Msg::JobLabelDiameter,      Msg::JobLabelTotalCopies,
                            Msg::JobLabelCopiesPrinted, Msg::JobLabelPageNumber,
                            Msg::JobLabelSequenceNumber};

// Idle is green, Busy is amber, and any other icon is red: a 20-pixel disc in a transparent
// 24-pixel square.
QPixmap IconPicture(LinkIcon icon) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = icon == LinkIcon::Idle   ? QColor(0, 160, 0)
                        : icon == LinkIcon::Busy ? QColor(230, 160, 0)
                                                 : QColor(210, 0, 0);
  p.setBrush(colour);
  p.setPen(QPen(Qt::black, 1));
  p.drawEllipse(2, 2, 20, 20);
  return pm;
}

}  // namespace

PrintProgressDlg::PrintProgressDlg(const PageStore& pages, const PrintSettings& settings,
                                   const IniProfile& profile, Prompt& prompt, ScreenDpi dpi,
                                   DialogRunner runDialog, QWidget* parent,
                                   std::function<void(LinkConfig&)> adjust, SecondsClock clock)
    : QDialog(parent), prompt_(prompt), run_(std::move(runDialog)) {
  setObjectName("printProgress");
  setWindowTitle(QString::fromUtf8(Text(Msg::JobDialogTitle)));
  auto* grid = new QGridLayout(this);
  auto* left = new QGroupBox(this);
  auto* right = new QGroupBox(this);
  auto* ll = new QGridLayout(left);
  auto* rl = new QGridLayout(right);
  // The first three fields go to the left box in rows 0–2 and the other four to the right box in
  // rows 0–3, so field i sits at row i, or at row i-3 on the right.
  for (int i = 0; i < 7; ++i) {
    fields_[i] = new QLineEdit(this);
    fields_[i]->setReadOnly(true);
    QGridLayout* into = i < 3 ? ll : rl;
    const int row = i < 3 ? i : i - 3;
    into->addWidget(new QLabel(QString::fromUtf8(Text(kLabels[i])), this), row, 0);
    into->addWidget(fields_[i], row, 1);
  }
  auto* destinationRow = new QHBoxLayout;
  destinationRow->addWidget(new QLabel(QString::fromUtf8(Text(Msg::JobLabelDestination)), this));
  destination_ = new QLineEdit(this);
  destination_->setObjectName("destination");
  destination_->setReadOnly(true);
  destinationRow->addWidget(destination_, 1);
  grid->addLayout(destinationRow, 0, 0, 1, 2);
  grid->addWidget(left, 1, 0);
  grid->addWidget(right, 1, 1);
  progress_ = new QProgressBar(this);
  progress_->setTextVisible(false);
  grid->addWidget(progress_, 2, 0, 1, 2);
  auto* statusRow = new QHBoxLayout;
  // Each label is stored at its icon's integer value, and ShowLinkIcon and VisibleIcon read it
  // back by the same index.
  for (LinkIcon icon : {LinkIcon::Idle, LinkIcon::Busy, LinkIcon::Error}) {
    auto* l = new QLabel(this);
    l->setPixmap(IconPicture(icon));
    icons_[static_cast<int>(icon)] = l;
    statusRow->addWidget(l);
  }
  status_ = new QLabel(this);
  status_->setObjectName("status");
  status_->setWordWrap(true);
  statusRow->addWidget(status_, 1);
  start_ = new QPushButton(QString::fromUtf8(Text(Msg::JobButtonStart)), this);
  start_->setDefault(true);
  start_->setFocus();  // not the first of the read-only fields
  statusRow->addWidget(start_);
  grid->addLayout(statusRow, 3, 0, 1, 2);
  ShowLinkIcon(LinkIcon::Idle);

  SessionSetup setup;
  setup.config = ReadLinkConfig(profile);
  // Text mode from the settings overrides what the profile gives. adjust may then change anything,
  // and only after that is the destination shown from the final config.
  setup.config.textMode = settings.printMode == PrintMode::Text;
  if (adjust) adjust(setup.config);
  setup.clock = std::move(clock);
  destination_->setText(QString::fromStdString(LinkDestinationText(setup.config)));
  // A non-empty queue name sends the job to a queue; queue_ then keeps ShowEnd from writing the
  // status line and the icon.
  queue_ = !setup.config.queue.empty();
  session_ = std::make_unique<PrintSession>(std::move(setup), *this);
  const PrintJob& job = session_->SetPrintJob(pages, settings, dpi, QtCanvasMaker());
  ShowFields(job.Fields());

  connect(start_, &QPushButton::clicked, this, &PrintProgressDlg::OnStartPrint);
}

// The session holds this dialog as its listener, so it is destroyed here in the body, before the
// base QDialog destructor deletes the child widgets.
PrintProgressDlg::~PrintProgressDlg() { session_.reset(); }

// One button has three roles: close once the job has finished, ask for a cancel while it runs, and
// start otherwise.
void PrintProgressDlg::OnStartPrint() {
  if (finished_) {
    QDialog::accept();
    return;
  }
  if (started_) {
    if (prompt_.AskYesNo(Text(Msg::JobAskCancel)) == MsgAnswer::Yes) session_->Cancel();
    return;
  }
  start_->setText(QString::fromUtf8(Text(Msg::JobButtonCancel)));
  started_ = true;
  // The job runs on the session's thread; this one goes on with its events until the end.
  QEventLoop loop;
  // running_ lets Show quit this loop when SessionFinished arrives.
  running_ = &loop;
  session_->Start();
  // If the session finished during Start, its event has already been handled on this thread, so
  // the loop is not entered after its quit was already sent.
  if (!finished_) loop.exec();
  running_ = nullptr;
  // The session is waited on before end_ is read.
  session_->Wait();
  if (!end_.portOpened) {
    // The message said why; the dialog closes by itself.
    QMetaObject::invokeMethod(
        this, [this] { QDialog::reject(); }, Qt::QueuedConnection);
    return;
  }
  ShowEnd(end_);
}

void PrintProgressDlg::ShowEnd(const StartedJob& started) {
  outcome_ = started.outcome;
  // A queue's job shows its state in the queue, the last one being its end.
  if (!queue_) {
    status_->setText(QString::fromStdString(JobOutcomeText(outcome_)));
    // A job sent straight to the port sets the icon: a partial job shows Error, a printed one
    // Idle, and any other end Busy.
    ShowLinkIcon(outcome_.partial                  ? LinkIcon::Error
                 : outcome_.end == JobEnd::Printed ? LinkIcon::Idle
                                                   : LinkIcon::Busy);
  }
  if (outcome_.end == JobEnd::Printed) progress_->setValue(progress_->maximum());
  // finished_ is now true, so the same button closes the dialog through accept.
  start_->setText(tr("关闭"));
  start_->setFocus();
}

// Before the start or after the end, the window may close. While the job runs it only asks, and a
// yes cancels through the active link; the window stays open either way.
bool PrintProgressDlg::MayClose() {
  if (finished_ || !started_) return true;
  if (prompt_.AskYesNo(Text(Msg::JobAskClose)) == MsgAnswer::Yes) ActiveLink().Cancel();
  return false;  // it closes itself when the job has ended
}

void PrintProgressDlg::reject() {
  if (MayClose()) QDialog::reject();
}

void PrintProgressDlg::closeEvent(QCloseEvent* e) {
  if (MayClose()) {
    QDialog::closeEvent(e);
  } else {
    e->ignore();
  }
}

void PrintProgressDlg::OnEvent(const SessionEvent& event) {
  if (QThread::currentThread() == thread()) {
    Show(event);
    return;
  }
  // The event is copied into the queued lambda, so it outlives the call made on the session's
  // thread.
  QMetaObject::invokeMethod(
      this, [this, event] { Show(event); }, Qt::QueuedConnection);
}

// The job waits for the answer; the question is asked on this dialog's thread, after the events
// before it.
MsgAnswer PrintProgressDlg::Answer(const MessageRequest& request) {
  if (QThread::currentThread() == thread()) return prompt_.Message(request);
  // answer starts as the default button and is overwritten by the lambda. The blocking call holds
  // the session's thread until the prompt returns, which keeps the reference to answer valid.
  MsgAnswer answer = request.defaultButton;
  QMetaObject::invokeMethod(
      this, [&] { answer = prompt_.Message(request); }, Qt::BlockingQueuedConnection);
  return answer;
}

FontReplaceAnswer PrintProgressDlg::AnswerReplacementFont() {
  FontReplaceAnswer answer;
  // This works the same way as Answer: the replacement dialog runs through run_ on the dialog's
  // thread while the caller waits.
  auto ask = [&] {
    FontReplaceDlg dialog(this);
    run_(dialog);
    answer = dialog.Answer();
  };
  if (QThread::currentThread() == thread()) {
    ask();
  } else {
    QMetaObject::invokeMethod(this, ask, Qt::BlockingQueuedConnection);
  }
  return answer;
}

void PrintProgressDlg::Show(const SessionEvent& event) {
  if (const auto* e = std::get_if<FieldsChanged>(&event)) {
    ShowFields(e->fields);
  } else if (const auto* e = std::get_if<ProgressRange>(&event)) {
    progress_->setRange(0, e->maximum);
  } else if (const auto* e = std::get_if<ProgressPos>(&event)) {
    progress_->setValue(e->position);
  } else if (std::holds_alternative<PageSent>(event)) {
    // Each PageSent moves the status line on to the next completion text.
    status_->setText(QString::fromStdString(CompletionText(NextCompletionTurn())));
  } else if (const auto* e = std::get_if<Drawing>(&event)) {
    // The override cursor is changed only when the state changes, so each override is paired with
    // one restore.
    if (e->on == waitCursor_) return;
    waitCursor_ = e->on;
    if (e->on) {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QGuiApplication::restoreOverrideCursor();
    }
  } else if (const auto* e = std::get_if<LinkStatus>(&event)) {
    status_->setText(QString::fromStdString(e->text));
  } else if (const auto* e = std::get_if<LinkIconChanged>(&event)) {
    ShowLinkIcon(e->icon);
  } else if (const auto* e = std::get_if<SessionFinished>(&event)) {
    // The wait cursor is restored before finishing, so no override is left behind.
    if (waitCursor_) Show(Drawing{false});
    end_ = e->started;
    finished_ = true;
    // running_ is null when the session finished before the loop began; finished_ then keeps
    // OnStartPrint from entering the loop.
    if (running_ != nullptr) running_->quit();
  }
}

void PrintProgressDlg::ShowFields(const JobFields& f) {
  // The values follow the order of kLabels and JobField, which FieldText relies on.
  const QString values[7] = {
      QString::fromStdString(f.printMode), QString::fromStdString(f.material),
      QString::fromStdString(f.diameter),  QString::number(f.totalCopies),
      QString::number(f.copiesPrinted),    QString::fromStdString(f.pageNumber),
      QString::number(f.sequenceNumber)};
  for (int i = 0; i < 7; ++i) fields_[i]->setText(values[i]);
}

QString PrintProgressDlg::FieldText(JobField field) const {
  return fields_[static_cast<int>(field)]->text();
}

void PrintProgressDlg::ShowLinkIcon(LinkIcon icon) {
  for (int i = 0; i < 3; ++i) icons_[i]->setVisible(i == static_cast<int>(icon));
}

LinkIcon PrintProgressDlg::VisibleIcon() const {
  for (int i = 0; i < 3; ++i) {
    // isHidden is used rather than isVisible, so the answer holds even before the dialog is shown.
    // If all three are hidden, the result is Idle.
    if (!icons_[i]->isHidden()) return static_cast<LinkIcon>(i);
  }
  return LinkIcon::Idle;
}

}  // namespace kelvora
