// What a print session tells its front end while the job runs, as typed events, and the
// requests it waits on (a question, the font replacement). Events and requests come on the
// session's thread, in the order they happen; a front end with a window of its own brings them
// to its thread (the progress dialog queues them), one without a window handles them at once.
#pragma once

#include <string>
#include <variant>

#include "platform/prompt.h"
#include "print/job/job_dialog.h"
#include "print/job/print_start.h"
#include "print/link/printer_port.h"
#include "print/link/watchdog.h"

namespace kelvora {

// The job's fields changed (a page started, its sequence number, the copies printed).
struct FieldsChanged {
  JobFields fields;
};
// The progress bar runs from 0 to `maximum` from now on.
struct ProgressRange {
  int maximum = 0;
};
struct ProgressPos {
  int position = 0;
};
// More units reached the printer whole (a label in graphic mode, a page in text mode).
struct UnitsSent {
  JobCount count;
};
// Every label (or the text page) of a page was sent.
struct PageSent {};
// The job draws a graphic page (a window shows the wait cursor meanwhile).
struct Drawing {
  bool on = false;
};
// The link's state: its status line, its icon, the printer's status lines.
struct LinkStatus {
  std::string text;
};
struct LinkIconChanged {
  LinkIcon icon = LinkIcon::Idle;
};
struct PortHintChanged {
  PortHint hint = PortHint::None;
};
// The port does not open yet, or went away (LinkConfig::waitForPort); it opened after a wait.
struct PortWaiting {
  PortError why;
};
struct PortReady {};
// The job has ended (or never started: the port did not open); the last event of a session.
struct SessionFinished {
  StartedJob started;
};

using SessionEvent = std::variant<FieldsChanged, ProgressRange, ProgressPos, UnitsSent, PageSent,
                                  Drawing, LinkStatus, LinkIconChanged, PortHintChanged,
                                  PortWaiting, PortReady, SessionFinished>;

// The front end of a session: the window's progress dialog, the command-line tool, the CUPS
// backend, the printer application. It outlives the session.
class SessionListener {
 public:
  virtual ~SessionListener() = default;
  virtual void OnEvent(const SessionEvent& event) = 0;
  // Requests: the job waits until they are answered. Every message and question of the job and
  // the link (a font to replace, the printer's store full, a port that does not open, ...).
  virtual MsgAnswer Answer(const MessageRequest& request) = 0;
  // The font replacement dialog "字体替换" (font_replace.h).
  virtual FontReplaceAnswer AnswerReplacementFont() = 0;
};

// A front end that already shows a job through a JobDialog and the link through a LinkView (the
// command-line tool, the backend): the events and requests go to them as the job's calls did.
class JobDialogListener : public SessionListener {
 public:
  JobDialogListener(JobDialog& dialog, LinkView* linkView) : dialog_(dialog), view_(linkView) {}
  void OnEvent(const SessionEvent& event) override;
  MsgAnswer Answer(const MessageRequest& request) override { return dialog_.Message(request); }
  FontReplaceAnswer AnswerReplacementFont() override { return dialog_.AskReplacementFont(); }

 private:
  JobDialog& dialog_;
  LinkView* view_;
};

}  // namespace kelvora
