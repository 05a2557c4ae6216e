#include "ui/print_progress_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QPainter>
#include <QStyle>

#include "platform/messages.h"
#include "print/job/print_start.h"
#include "qtplatform/qt_raster_canvas.h"
#include "ui/font_replace_dlg.h"

namespace kelvora {
namespace {

// The labels of the fields, in control order 1047 .. 1053.
constexpr Msg kLabels[7] = {Msg::JobLabelMode,          Msg::JobLabelMaterial,
                            Msg::JobLabelDiameter,      Msg::JobLabelTotalCopies,
                            Msg::JobLabelCopiesPrinted, Msg::JobLabelPageNumber,
                            Msg::JobLabelSequenceNumber};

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

CPrintProgressDlg::CPrintProgressDlg(const PageStore& pages, const PrintSettings& settings,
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

  LinkConfig config = ReadLinkConfig(profile);
  config.textMode = settings.m_nPrintMode == PRINTMODE_TEXT;
  if (adjust) adjust(config);
  destination_->setText(QString::fromStdString(LinkDestinationText(config)));
  link_ = std::make_unique<PrinterLink>(config, *this, *this, std::move(clock));
  if (!config.queue.empty()) {
    queueLink_ =
        std::make_unique<QueueLink>(config.queue, "Kelvora", config.server, *this, *this, true);
  }
  job_ = std::make_unique<PrintJob>(pages, settings, ActiveLink(), *this);
  job_->SetScreenDpi(dpi);
  job_->SetCanvasMaker(QtCanvasMaker());
  ShowFields(job_->Fields());

  watchdog_.setInterval(1000);
  connect(&watchdog_, &QTimer::timeout, this, [this] {
    if (attached_ != nullptr) attached_->OnWatchdogTick();
  });
  connect(start_, &QPushButton::clicked, this, &CPrintProgressDlg::OnStartPrint);
}

CPrintProgressDlg::~CPrintProgressDlg() {
  job_.reset();
  queueLink_.reset();
  link_.reset();
}

void CPrintProgressDlg::OnStartPrint() {
  if (finished_) {
    QDialog::accept();
    return;
  }
  if (started_) {
    if (prompt_.AskYesNo(Text(Msg::JobAskCancel)) == MsgAnswer::Yes) ActiveLink().Cancel();
    return;
  }
  start_->setText(QString::fromUtf8(Text(Msg::JobButtonCancel)));
  started_ = true;
  // A queue has no port to settle.
  StartOptions options;
  if (queueLink_) options.settle = std::chrono::milliseconds(0);
  const StartedJob started = StartPrintJob(ActiveLink(), *job_, *this, options);
  finished_ = true;
  if (!started.portOpened) {
    // The message said why; the dialog closes by itself.
    QMetaObject::invokeMethod(
        this, [this] { QDialog::reject(); }, Qt::QueuedConnection);
    return;
  }
  ShowEnd(started);
}

void CPrintProgressDlg::ShowEnd(const StartedJob& started) {
  outcome_ = started.outcome;
  // A queue's job shows its state in the queue, the last one being its end.
  if (!queueLink_) {
    status_->setText(QString::fromStdString(JobOutcomeText(outcome_)));
    ShowLinkIcon(outcome_.partial                     ? LinkIcon::Error
                 : outcome_.end == JobEnd::Printed ? LinkIcon::Idle
                                                      : LinkIcon::Busy);
  }
  if (outcome_.end == JobEnd::Printed) progress_->setValue(progress_->maximum());
  start_->setText(tr("关闭"));
  start_->setFocus();
}

bool CPrintProgressDlg::MayClose() {
  if (finished_ || !started_) return true;
  if (prompt_.AskYesNo(Text(Msg::JobAskClose)) == MsgAnswer::Yes) ActiveLink().Cancel();
  return false;  // it closes itself when the job has ended
}

void CPrintProgressDlg::reject() {
  if (MayClose()) QDialog::reject();
}

void CPrintProgressDlg::closeEvent(QCloseEvent* e) {
  if (MayClose()) {
    QDialog::closeEvent(e);
  } else {
    e->ignore();
  }
}

MsgAnswer CPrintProgressDlg::Message(const MessageRequest& request) {
  return prompt_.Message(request);
}

void CPrintProgressDlg::ShowFields(const JobFields& f) {
  const QString values[7] = {
      QString::fromStdString(f.printMode), QString::fromStdString(f.material),
      QString::fromStdString(f.diameter),  QString::number(f.totalCopies),
      QString::number(f.copiesPrinted),    QString::fromStdString(f.pageNumber),
      QString::number(f.sequenceNumber)};
  for (int i = 0; i < 7; ++i) fields_[i]->setText(values[i]);
}

QString CPrintProgressDlg::FieldText(int control) const {
  const int i = control - 1047;
  return i >= 0 && i < 7 ? fields_[i]->text() : QString();
}

void CPrintProgressDlg::SetProgressRange(int maximum) { progress_->setRange(0, maximum); }
void CPrintProgressDlg::SetProgressPos(int position) { progress_->setValue(position); }

FontReplaceAnswer CPrintProgressDlg::AskReplacementFont() {
  CFontReplaceDlg dialog(this);
  run_(dialog);
  return dialog.Answer();
}

void CPrintProgressDlg::ShowPageSent() {
  status_->setText(QString::fromStdString(CompletionText(NextCompletionTurn())));
}

void CPrintProgressDlg::SetWaitCursor(bool on) {
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

// The writer thread's notices reach the link on this thread, in order.
void CPrintProgressDlg::OnWriteProgress(const WriteProgress& progress) {
  QMetaObject::invokeMethod(
      this,
      [this, progress] {
        if (attached_ != nullptr) attached_->OnWriteProgress(progress);
      },
      Qt::QueuedConnection);
}

void CPrintProgressDlg::OnWriteError() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (attached_ != nullptr) attached_->OnWriteError();
      },
      Qt::QueuedConnection);
}

void CPrintProgressDlg::ShowLinkStatus(const std::string& text) {
  status_->setText(QString::fromStdString(text));
}

void CPrintProgressDlg::ShowLinkIcon(LinkIcon icon) {
  for (int i = 0; i < 3; ++i) icons_[i]->setVisible(i == static_cast<int>(icon));
}

LinkIcon CPrintProgressDlg::VisibleIcon() const {
  for (int i = 0; i < 3; ++i) {
    if (!icons_[i]->isHidden()) return static_cast<LinkIcon>(i);
  }
  return LinkIcon::Idle;
}

void CPrintProgressDlg::PumpOneEvent() {
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void CPrintProgressDlg::PumpPendingEvents() { QCoreApplication::processEvents(); }

void CPrintProgressDlg::SetWatchdogRunning(bool running) {
  if (running) {
    watchdog_.start();
  } else {
    watchdog_.stop();
  }
}

}  // namespace kelvora
