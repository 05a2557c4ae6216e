/*
 * Runs one print job on a thread of its own and turns what the job and its link show into events
 * for one listener. Dialog takes the job's calls and Host takes the link's, and the job waits on
 * the listener's answers. The link is either a queue or a port, chosen at construction.
 * SetPrintJob or SetCommands chooses what is sent, and Start, Wait or Run drive RunHere, which
 * ends with SessionFinished.
 */
#include "print/session/print_session.h"

#include "print/link/headless_link_host.h"

namespace kelvora {

// The job's calls become events and requests.
class PrintSession::Dialog : public JobDialog {
 public:
  explicit Dialog(PrintSession& session) : s_(session) {}
  // The listener answers on the session's thread, and the job waits for the return.
  MsgAnswer Message(const MessageRequest& request) override { return s_.listener_.Answer(request); }
  void ShowFields(const JobFields& fields) override { s_.Emit(FieldsChanged{fields}); }
  void SetProgressRange(int maximum) override { s_.Emit(ProgressRange{maximum}); }
  void SetProgressPos(int position) override { s_.Emit(ProgressPos{position}); }
  FontReplaceAnswer AskReplacementFont() override { return s_.listener_.AnswerReplacementFont(); }
  void SetWaitCursor(bool on) override { s_.Emit(Drawing{on}); }
  void ShowPageSent() override { s_.Emit(PageSent{}); }
  void ShowUnitsSent(const JobCount& count) override { s_.Emit(UnitsSent{count}); }

 private:
  PrintSession& s_;
};

// The link's host on the session's thread: the writer thread's notices and the watchdog are
// handled there, between the job's commands; what the link shows becomes events.
class PrintSession::Host : public HeadlessLinkHost {
 public:
  Host(PrintSession& session, std::chrono::milliseconds period)
      : HeadlessLinkHost(period), s_(session) {}
  // The base host keeps its own handling, then the change goes out as an event.
  void ShowLinkStatus(const std::string& text) override {
    HeadlessLinkHost::ShowLinkStatus(text);
    s_.Emit(LinkStatus{text});
  }
  void ShowLinkIcon(LinkIcon icon) override {
    HeadlessLinkHost::ShowLinkIcon(icon);
    s_.Emit(LinkIconChanged{icon});
  }
  void ShowPortHint(PortHint hint) override { s_.Emit(PortHintChanged{hint}); }
  void ShowPortWait(const PortError& e) override { s_.Emit(PortWaiting{e}); }
  void ShowPortReady() override { s_.Emit(PortReady{}); }

 private:
  PrintSession& s_;
};

// A non-empty queue name makes a queue link, otherwise a port link, so exactly one exists. dialog_
// and host_ are declared first, so they already exist when the links take references to them.
PrintSession::PrintSession(SessionSetup setup, SessionListener& listener)
    : listener_(listener),
      setup_(std::move(setup)),
      dialog_(std::make_unique<Dialog>(*this)),
      host_(std::make_unique<Host>(*this, setup_.watchdogPeriod)) {
  if (!setup_.config.queue.empty()) {
    queue_ =
        std::make_unique<QueueLink>(setup_.config.queue, setup_.queueTitle, setup_.config.server,
                                    *dialog_, *host_, setup_.followQueue);
  } else {
    port_ = std::make_unique<PrinterLink>(setup_.config, *dialog_, *host_, setup_.clock);
  }
}

// The second Cancel turns a stop after the unit under way into a stop at once. The job is released
// before the link it was built on.
PrintSession::~PrintSession() {
  if (thread_.joinable()) {
    Cancel();
    Cancel();
    thread_.join();
  }
  job_.reset();
  queue_.reset();
  port_.reset();
}

JobDialog& PrintSession::Questions() { return *dialog_; }

PrintJob& PrintSession::SetPrintJob(const PageStore& pages, const PrintSettings& settings,
                                    ScreenDpi dpi, CanvasMaker canvas) {
  job_ = std::make_unique<PrintJob>(pages, settings, Link(), *dialog_);
  job_->SetScreenDpi(dpi);
  job_->SetCanvasMaker(std::move(canvas));
  send_ = [this](JobLink&) { return job_->Run(); };
  count_ = [this] { return job_->Count(); };
  return *job_;
}

void PrintSession::SetCommands(std::function<Sent(JobLink&)> send,
                               std::function<JobCount()> count) {
  job_.reset();
  send_ = std::move(send);
  count_ = std::move(count);
}

void PrintSession::Emit(const SessionEvent& event) { listener_.OnEvent(event); }

void PrintSession::Cancel() {
  if (queue_) {
    queue_->Cancel();
  } else {
    port_->Cancel();
  }
  host_->Wake();
}

void PrintSession::SetPortWait(std::function<bool(const PortError&)> again,
                               std::chrono::milliseconds pause) {
  portAgain_ = std::move(again);
  portPause_ = pause;
}

bool PrintSession::OpenWaiting(StartedJob& started) {
  JobLink& link = Link();
  // Each turn first checks for a stop, then tries to open. A failure's details overwrite the last
  // ones, and portAgain_ decides whether to retry. An open that does not throw returns PortOpen()
  // without retrying.
  for (;;) {
    if (link.StopRequested()) return false;
    try {
      link.OpenPrinterPort();
      return link.PortOpen();
    } catch (const PortError& e) {
      started.portDetail = PortErrorReason(e, setup_.start.reader);
      started.portErrno = e.Errno();
      started.portWorthWaiting = e.WorthWaiting();
      if (!portAgain_(e)) return false;
    }
    const auto until = std::chrono::steady_clock::now() + portPause_;
    // The pause is slept in 50 ms steps, so a stop ends it within about 50 ms.
    while (std::chrono::steady_clock::now() < until && !link.StopRequested()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
}

void PrintSession::RunHere() {
  JobLink& link = Link();
  StartOptions options = setup_.start;
  // A queue has no port to settle.
  if (queue_ && !options.settle) options.settle = std::chrono::milliseconds(0);
  // Without commands, the send counts as Written.
  auto send = [this, &link] { return send_ ? send_(link) : Sent::Written; };
  // Without a port-wait rule, StartLinkJob handles the whole start itself; with one, the port is
  // opened here, and only an opened link is run.
  if (!portAgain_) {
    started_ = StartLinkJob(link, send, count_, *dialog_, options);
  } else {
    StartedJob opened;
    if (OpenWaiting(opened)) {
      Emit(PortReady{});
      started_ = RunOpenedLinkJob(link, send, count_, options);
    } else {
      started_ = opened;
    }
  }
  // Cleared before the last event, so a listener that asks Running() during SessionFinished sees
  // false.
  running_ = false;
  Emit(SessionFinished{started_});
}

void PrintSession::Start() {
  // A second Start does nothing while the job runs, and also after it ends until Wait has joined
  // the thread.
  if (running_ || thread_.joinable()) return;
  running_ = true;
  thread_ = std::thread([this] { RunHere(); });
}

StartedJob PrintSession::Wait() {
  // started_ is read only after the join, so the thread's last write is complete.
  if (thread_.joinable()) thread_.join();
  return started_;
}

StartedJob PrintSession::Run() {
  Start();
  return Wait();
}

void JobDialogListener::OnEvent(const SessionEvent& event) {
  // Job events go to the dialog, and link events go only to a view that was given; SessionFinished
  // shows nothing.
  struct Visitor {
    JobDialog& d;
    LinkView* v;
    void operator()(const FieldsChanged& e) { d.ShowFields(e.fields); }
    void operator()(const ProgressRange& e) { d.SetProgressRange(e.maximum); }
    void operator()(const ProgressPos& e) { d.SetProgressPos(e.position); }
    void operator()(const UnitsSent& e) { d.ShowUnitsSent(e.count); }
    void operator()(const PageSent&) { d.ShowPageSent(); }
    void operator()(const Drawing& e) { d.SetWaitCursor(e.on); }
    void operator()(const LinkStatus& e) {
      if (v != nullptr) v->ShowLinkStatus(e.text);
    }
    void operator()(const LinkIconChanged& e) {
      if (v != nullptr) v->ShowLinkIcon(e.icon);
    }
    void operator()(const PortHintChanged& e) {
      if (v != nullptr) v->ShowPortHint(e.hint);
    }
    void operator()(const PortWaiting& e) {
      if (v != nullptr) v->ShowPortWait(e.why);
    }
    void operator()(const PortReady&) {
      if (v != nullptr) v->ShowPortReady();
    }
    void operator()(const SessionFinished&) {}
  };
  std::visit(Visitor{dialog_, view_}, event);
}

}  // namespace kelvora
