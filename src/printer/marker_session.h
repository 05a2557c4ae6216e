// One print job of the printer application on the marker's port, as the program's own print
// command runs it: the port is opened for this job alone (waiting while another job holds it or
// the marker is away), every command goes through the printer link with its pace and watchdog,
// a stop takes effect only between whole labels, and the port is closed however the job ended.
// This is the one file of the printer application that knows the print layers' link and job
// start; everything else talks to the marker through it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "document/page_store.h"
#include "document/print_settings.h"
#include "print/job/job_dialog.h"
#include "print/stream/data_stream.h"

namespace kelvora {

class PrintSession;

// The marker's port and pace, from the printer's device URI and settings.
struct MarkerPort {
  std::string device;      // a device path, or a print server as socket://HOST[:PORT]
  int sleepTime = 200;     // the pause after each command in graphic mode, held to link_pace.h
  bool handshake = false;  // no pause: the printer paces the data itself
};

// What the marker's status lines and the watchdog say while a job runs.
enum class MarkerHint { None, PaperOut, OffLine };

// The printer's side of a job, called on the job's thread.
class MarkerWatcher {
 public:
  virtual ~MarkerWatcher() = default;
  // The job was cancelled (polled; called from a helper thread of the job as well).
  virtual bool CancelRequested() = 0;
  // The port does not open yet (busy, absent, not answering); `why` says what the system said.
  virtual void PortWaiting(const std::string& why) = 0;
  virtual void PortOpened() = 0;
  // The link's state: the printer's own hint, and whether a command has been under way too long.
  virtual void LinkState(MarkerHint hint, bool stalled) = 0;
};

enum class MarkerEnd {
  Done,       // every command was written
  Cancelled,  // stopped between whole labels (or earlier), unless the printer took no more
  Failed,     // the port failed during the job, or the job stopped by itself
  Refused,    // the port may not be used (no permission, not a device)
};

struct MarkerResult {
  MarkerEnd end = MarkerEnd::Failed;
  std::string detail;  // the port's reason when it was refused or failed
  uint64_t bytes = 0;  // what reached the port
  // The printer took nothing more inside a label, which it still holds: the next job would be
  // read as the rest of it until the marker is switched off and on.
  bool partial = false;
};

class MarkerSession {
 public:
  // The dialog answers the job's questions and takes its messages; both outlive the session.
  MarkerSession(MarkerPort port, JobDialog& dialog, MarkerWatcher& watcher);

  // A label project file's pages, printed as kelvora-cli print prints them. A graphic job draws
  // at `screenDpi` (the tool's 96 by default).
  MarkerResult PrintPages(const PageStore& pages, const PrintSettings& settings, int screenDpi);

  // Commands of the printer application's own (a stream, a picture's labels): `send` sends them
  // through the sink it is given and returns Written when it ran to its end, Stop when it stopped.
  MarkerResult SendCommands(bool textMode, const std::function<Sent(CommandSink&)>& send);

 private:
  // The session on the marker's port, its job set by `job`, run to its end.
  MarkerResult Run(bool textMode, const std::function<void(PrintSession&)>& job);

  MarkerPort port_;
  JobDialog& dialog_;
  MarkerWatcher& watcher_;
};

}  // namespace kelvora
