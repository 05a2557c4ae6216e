// The print job's link to the printer: the open port, the stop event and the writer thread, the
// busy and cancel flags, the wait after each buffer and the watchdog. It is the command sink of a
// real job: every command goes as one buffer to the writer thread and is waited for, while the
// host (the print session's, on the job's thread) handles the writer's notices and the watchdog.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_profile.h"
#include "platform/link_pace.h"
#include "platform/prompt.h"
#include "print/link/job_link.h"
#include "print/link/printer_port.h"
#include "print/link/stop_event.h"
#include "print/link/unique_fd.h"
#include "print/link/watchdog.h"
#include "print/link/write_thread.h"
#include "print/stream/data_stream.h"

namespace kelvora {

// Every pause of the link; the defaults are the program's, tests make them short.
struct LinkTimings {
  // After opening, before the thread runs, and again before the job's first command: a printer
  // paced by the clock gets time to settle; one that hand-shakes needs none.
  std::chrono::milliseconds openSettle{500};
  // A job asked to stop finishes the unit under way (a label, a text page); a printer that takes
  // nothing for this long cannot finish it, and the job ends inside it.
  std::chrono::milliseconds stopGrace{3000};
  std::chrono::milliseconds stopTimeout{10000};  // then the thread must end, else it is left
  // A USB printer's queue, a print server's end: how long the end of a job waits for a printer
  // that takes nothing more.
  std::chrono::milliseconds drainTimeout{5000};
  std::chrono::milliseconds connectTimeout{10000};  // reaching a print server
  std::chrono::milliseconds portRetry{5000};        // LinkConfig::waitForPort: the next try
  std::chrono::milliseconds textModePause{50};      // the wait's pause in text mode
  WritePacing pacing;                               // the writer thread's retry pauses
};

struct LinkConfig {
  std::string portName = "LPT1";
  std::string devicePath = "/dev/lp0";  // a device, or a print server as socket://HOST[:PORT]
  int sleepTime = SLEEP_TIME_DEFAULT;   // the wait's pause in graphic mode, ms (link_pace.h)
  bool textMode = false;                // the job is a text-mode job: textModePause instead
  // The printer hand-shakes (the lp and usblp drivers wait for its BUSY line): the wait ends as
  // soon as the buffer is written, without a pause.
  bool handshake = false;
  // A port that is busy, absent or not ready is waited for (tried again every portRetry) until
  // it opens or the job is stopped, and one that goes away during the job is waited for in the
  // same way and the unit under way sent again from its start: a job of the CUPS backend, which
  // a queue must not drop or reorder. Otherwise both are failures that end the job.
  bool waitForPort = false;
  std::string queue;   // Printer/Name "CUPS:NAME": the CUPS queue the window's jobs go to
  std::string server;  // Printer/Server: the CUPS server of that queue, HOST[:PORT]
  LinkTimings timings;
};

// Port name (Printer/Name), its device (Ports/LPTn), SleepTime (Printer/SleepTime, 50..300),
// Handshake (Printer/Handshake), the CUPS queue when Printer/Name is "CUPS:NAME" and its server
// (Printer/Server).
LinkConfig ReadLinkConfig(const IniProfile& profile);

// Where a job of this link goes, for the user: "LPT1（/dev/lp0）", "CUPS 队列 marker（服务器
// 127.0.0.1:631）".
std::string LinkDestinationText(const LinkConfig& config);

// What the link tells whoever shows it (the print session's events, a front end's status line).
class LinkView {
 public:
  virtual ~LinkView() = default;
  virtual void ShowLinkStatus(const std::string& text) = 0;  // the status line
  virtual void ShowLinkIcon(LinkIcon icon) = 0;              // the one visible icon
  // What the printer's status lines said at the last watchdog tick that read them (None again
  // once a buffer got through).
  virtual void ShowPortHint(PortHint hint) { (void)hint; }
  // LinkConfig::waitForPort: the port did not open, or the printer went away, for the reason in
  // `e`; it is tried again after a while.
  virtual void ShowPortWait(const PortError& e) { (void)e; }
  // The port opened after a wait.
  virtual void ShowPortReady() {}
};

// The link's host on the job's thread (the print session's, see print/session); it outlives the
// link. It receives the writer thread's notices on the writer thread (WriteListener) and must
// bring each one to the job's thread, there calling PrinterLink::OnWriteProgress / OnWriteError;
// while the watchdog runs it calls PrinterLink::OnWatchdogTick about once a second.
class PrinterLink;

class LinkHost : public WriteListener, public LinkView {
 public:
  // The link this host serves: set when the link is made, cleared (nullptr) when it goes.
  virtual void AttachLink(PrinterLink* link) = 0;
  // Handles the events of the job's thread that are there (notices, the watchdog tick), waiting
  // for one when none is.
  virtual void PumpOneEvent() = 0;
  // The watchdog timer starts when the port opens and stops when it closes.
  virtual void SetWatchdogRunning(bool running) { (void)running; }
};

// Seconds on a steady clock (the watchdog's time base).
using SecondsClock = std::function<int64_t()>;
int64_t SteadySeconds();

class PrinterLink : public JobLink {
 public:
  PrinterLink(LinkConfig config, Prompt& prompt, LinkHost& host, SecondsClock clock = {});
  // Closes the port if the job did not.
  ~PrinterLink() override;
  PrinterLink(const PrinterLink&) = delete;
  PrinterLink& operator=(const PrinterLink&) = delete;

  // Opens the port (a device, or connects to a print server) and starts the writer thread.
  // Throws PortError carrying one of the opening texts; everything made so far is released.
  // Already open: "并口已经打开!" and nothing else. With waitForPort a port worth waiting for
  // is tried again until it opens; a stop meanwhile returns with the port closed.
  void OpenPrinterPort() override;
  // Lets the printer take what is on its way (a print server must take every byte), stops the
  // thread and closes the port. Always true.
  bool ClosePrinterPort() override;
  // Raises the thread's stop flag, gives a buffer still under way the stop grace, signals the
  // stop event, waits for the end.
  void StopWriterThread();
  // Waits until the buffer handed over is written, pumping the host's events and pausing between
  // them. True when the job is cancelled.
  bool WaitForWrite();

  // CommandSink: a buffer goes to the thread and is waited for.
  // Cancelled once a stop was asked for and no unit is under way, or the link stopped or failed.
  bool IsCancelled() const override {
    return stopped_ || failed_ || (stopRequests_ > 0 && unitDepth_ == 0);
  }
  Sent SendBuffer(std::string_view framed) override;
  void BeginUnit() override;
  void EndUnit(bool whole) override;

  // The user asks the job to stop: it ends after the unit under way. Asked again, or when the
  // printer takes nothing for the stop grace, it ends at once. Safe from any thread and from a
  // signal handler (the host may need a wake).
  void Cancel() override { stopRequests_.fetch_add(1); }
  bool StopRequested() const override { return stopRequests_ > 0; }
  bool LeftPartial() const override { return partial_; }
  std::chrono::milliseconds SettleAfterOpen() const override;

  // Handlers of the host's events, on the job's thread. They take turns: a watchdog tick may
  // also come from another thread (a front end's own clock).
  void OnWriteProgress(const WriteProgress& progress);
  void OnWriteError();
  void OnWatchdogTick();

  bool PortOpen() const override { return portOpen_; }
  bool Busy() const { return busy_; }
  // A write error ended the link (the cancel flag is set too).
  bool Failed() const override { return failed_; }
  const LinkConfig& Config() const { return config_; }
  // What reached the port; final once the port is closed.
  WriteTally Tally() const;

 private:
  void OpenOnce();
  bool OpenWaiting(bool waited);
  void ReleasePort(std::chrono::milliseconds grace);
  void StopWriterThread(std::chrono::milliseconds grace);
  bool Post(std::string_view framed);
  bool Reconnect();
  void Keep(std::string_view framed);
  uint64_t Taken();
  void CheckStop();
  void StopNow();
  uint64_t TotalWritten() const;
  std::chrono::milliseconds Pause() const;
  bool SleepUnlessStopping(std::chrono::milliseconds pause) const;
  bool WaitBeforeRetry();
  void DrainPort();

  const LinkConfig config_;
  Prompt& prompt_;
  LinkHost& host_;
  const SecondsClock clock_;

  UniqueFd portFd_;
  PortKind kind_ = PortKind::Other;
  StopEvent stopEvent_;
  std::unique_ptr<PortWriter> thread_;
  WriteTally tally_;
  uint64_t earlierBytes_ = 0;  // written through the ports of this job before a reconnect
  bool abandoned_ = false;
  PortHint lastHint_ = PortHint::None;
  bool watchdogShown_ = false;  // the status line shows the watchdog's reading of a slow buffer

  // Read from other threads too: a front end looks at them while the job runs.
  std::atomic<bool> portOpen_{false};
  std::atomic<bool> busy_{false};
  std::mutex handlers_;  // the handlers take turns
  std::atomic<int> stopRequests_{0};
  bool stopped_ = false;  // the job must stop now, inside a unit or not
  bool failed_ = false;
  bool lost_ = false;     // waitForPort: the printer went away under the buffer
  bool partial_ = false;  // the printer holds part of a unit
  int unitDepth_ = 0;
  uint64_t unitStart_ = 0;  // bytes written when the unit began
  // waitForPort: the units written lately, each with its place in the job's stream, back to what
  // the printer has surely taken, for sending again after the printer came back.
  struct KeptUnit {
    uint64_t start = 0, end = 0;
    std::vector<std::string> buffers;
    bool closed = false;
  };
  std::deque<KeptUnit> kept_;
  size_t keptBytes_ = 0;
  uint64_t streamPos_ = 0;        // the job's bytes written, resent ones not counted again
  uint64_t connectionStart_ = 0;  // where in the job's stream this connection began
  uint64_t taken_ = 0;            // the job's bytes the printer has surely taken
  std::atomic<int64_t> timeSent_{0};
};

// For a job that stopped midway: "最后一条命令已有 N/M 字节送到端口。"
std::string CommandTallyText(const WriteTally& tally);

}  // namespace kelvora
