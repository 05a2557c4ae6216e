// A print job in a session of its own: the job (the document's pages, or commands of the front
// end's own), the link it goes through (a port with its pace and hand-shake, or a CUPS queue),
// the link's host and watchdog, and the job start (open, settle, run, close). The session runs
// all of it on a thread of its own and tells its front end what happens as typed events; the
// job's questions become requests the front end answers (session_events.h). The window, the
// command-line tool, the CUPS backend and the printer application all print through it.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "document/page_store.h"
#include "document/print_settings.h"
#include "print/job/print_job.h"
#include "print/job/print_start.h"
#include "print/link/printer_link.h"
#include "print/link/queue_link.h"
#include "print/session/session_events.h"

namespace kelvora {

struct SessionSetup {
  // The port, its pace and hand-shake, its timings; a queue when `config.queue` names one.
  LinkConfig config;
  std::string queueTitle = "Kelvora";  // the title of a queue's job
  bool followQueue = true;             // the end waits until the queue's job has ended
  StartOptions start;                  // the settle after opening, who reads a port's reason
  std::chrono::milliseconds watchdogPeriod{1000};
  SecondsClock clock;  // the watchdog's time base (the steady clock unless given)
};

class PrintSession {
 public:
  // Makes the link (nothing is opened yet). The listener outlives the session.
  PrintSession(SessionSetup setup, SessionListener& listener);
  // A job still running is stopped at once and waited for.
  ~PrintSession();
  PrintSession(const PrintSession&) = delete;
  PrintSession& operator=(const PrintSession&) = delete;

  // The job: the pages (which outlive the session) as the program prints them...
  PrintJob& SetPrintJob(const PageStore& pages, const PrintSettings& settings, ScreenDpi dpi = {},
                        CanvasMaker canvas = {});
  // ... or commands of the front end's own, sent through the link (Written when they ran to
  // their end); `count` tells what of them reached the printer whole. Both run on the session's
  // thread; `send` may ask through Questions().
  void SetCommands(std::function<Sent(JobLink&)> send, std::function<JobCount()> count);

  // A front end that waits for its port in its own way (the printer application): a port that
  // does not open is not told as a message; `again` says whether to try once more, after
  // `pause` (a cancel ends the wait). Without it the link's own rules hold (LinkConfig).
  void SetPortWait(std::function<bool(const PortError&)> again, std::chrono::milliseconds pause);

  // Runs the job on the session's thread; SessionFinished is its last event.
  void Start();
  // Waits for the end of a started job and tells how it ended.
  StartedJob Wait();
  // Start and Wait.
  StartedJob Run();
  bool Running() const { return running_; }

  // Asks the job to stop: once, after the unit under way (a label, a text page); again, or when
  // the printer takes nothing meanwhile, at once. Safe from any thread and from a signal handler.
  void Cancel();

  // The link the job goes through, and the port's or the queue's own (the other is null).
  JobLink& Link() { return queue_ ? static_cast<JobLink&>(*queue_) : *port_; }
  PrinterLink* Port() { return port_.get(); }
  QueueLink* Queue() { return queue_.get(); }
  PrintJob* Job() { return job_.get(); }
  // The job's side of the requests (questions asked by `send` of SetCommands go here).
  JobDialog& Questions();

 private:
  class Dialog;
  class Host;
  void Emit(const SessionEvent& event);
  void RunHere();
  // SetPortWait's rules: true when the port opened.
  bool OpenWaiting(StartedJob& started);

  SessionListener& listener_;
  const SessionSetup setup_;
  std::unique_ptr<Dialog> dialog_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<PrinterLink> port_;
  std::unique_ptr<QueueLink> queue_;
  std::unique_ptr<PrintJob> job_;
  std::function<Sent(JobLink&)> send_;
  std::function<JobCount()> count_;
  std::function<bool(const PortError&)> portAgain_;
  std::chrono::milliseconds portPause_{0};
  std::thread thread_;
  std::atomic<bool> running_{false};
  StartedJob started_;
};

}  // namespace kelvora
