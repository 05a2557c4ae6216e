// The print job's link to the printer: the open port, the stop event and the writer thread, the
// busy and cancel flags, the wait after each buffer and the watchdog. It is the command sink of a
// real job: every command goes as one buffer to the writer thread and is waited for, while the
// host (the progress dialog, or the command-line tool) keeps handling its events.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ini_profile.h"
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
  std::chrono::milliseconds openSettle{500};        // after opening, before the thread runs
  std::chrono::milliseconds stopGrace{500};         // after the stop flag, before the stop event
  std::chrono::milliseconds stopTimeout{10000};     // then the thread must end, else it is left
  std::chrono::milliseconds drainTimeout{5000};     // a USB printer's queue, a print server's end
  std::chrono::milliseconds connectTimeout{10000};  // reaching a print server
  std::chrono::milliseconds textModePause{50};      // the wait's pause in text mode
  WritePacing pacing;                               // the writer thread's retry pauses
};

struct LinkConfig {
  std::string portName = "LPT1";
  std::string devicePath = "/dev/lp0";  // a device, or a print server as socket://HOST[:PORT]
  int sleepTime = 200;                  // the wait's pause in graphic mode, ms
  bool textMode = false;                // the job is a text-mode job: textModePause instead
  // The printer hand-shakes (the lp and usblp drivers wait for its BUSY line): the wait ends as
  // soon as the buffer is written, without a pause.
  bool handshake = false;
  std::string queue;  // Printer/Name "CUPS:NAME": the CUPS queue the window's jobs go to
  LinkTimings timings;
};

// Port name (Printer/Name), its device (Ports/LPTn), SleepTime (Printer/SleepTime, 50..300),
// Handshake (Printer/Handshake) and the CUPS queue when Printer/Name is "CUPS:NAME".
LinkConfig ReadLinkConfig(const IniProfile& profile);

// The progress dialog's side of the link; it outlives the link. It receives the writer thread's
// notices on the writer thread (WriteListener) and must bring each one to the job's thread, there
// calling PrinterLink::OnWriteProgress / OnWriteError; while the watchdog runs it calls
// PrinterLink::OnWatchdogTick about once a second.
class PrinterLink;

class LinkHost : public WriteListener {
 public:
  // The link this host serves: set when the link is made, cleared (nullptr) when it goes.
  virtual void AttachLink(PrinterLink* link) = 0;
  virtual void ShowLinkStatus(const std::string& text) = 0;  // the status line
  virtual void ShowLinkIcon(LinkIcon icon) = 0;              // the one visible icon
  // What the printer's status lines said at the last watchdog tick that read them (None again
  // once a buffer got through).
  virtual void ShowPortHint(PortHint hint) { (void)hint; }
  // Handles the events of the job's thread that are there (notices, the watchdog tick, a button
  // press), waiting for one when none is.
  virtual void PumpOneEvent() = 0;
  // Handles the events that are there without waiting (a job that never waits calls it now and
  // then, so that its window stays responsive).
  virtual void PumpPendingEvents() {}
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
  // Already open: "并口已经打开!" and nothing else.
  void OpenPrinterPort() override;
  // Stops the thread and closes the port. Always true.
  bool ClosePrinterPort() override;
  // Raises the thread's stop flag, waits the grace, signals the stop event, waits for the end.
  void StopWriterThread();
  // Waits until the buffer handed over is written, pumping the host's events and pausing between
  // them. True when the job is cancelled.
  bool WaitForWrite();

  // CommandSink: a buffer goes to the thread and is waited for. 0 written, 1 stop the job.
  bool IsCancelled() const override { return cancel_; }
  int SendBuffer(std::string_view framed) override;

  // The user cancels. Safe from any thread and from a signal handler (the host may need a wake).
  void Cancel() override { cancel_ = true; }

  // Handlers of the host's events, on the job's thread.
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
  std::chrono::milliseconds Pause() const;
  void SleepUnlessCancelled(std::chrono::milliseconds pause) const;
  void DrainPort();

  const LinkConfig config_;
  Prompt& prompt_;
  LinkHost& host_;
  const SecondsClock clock_;

  UniqueFd portFd_;
  PortKind kind_ = PortKind::Other;
  StopEvent stopEvent_;
  std::unique_ptr<TWriteThread> thread_;
  WriteTally tally_;
  bool abandoned_ = false;
  PortHint lastHint_ = PortHint::None;

  bool portOpen_ = false;
  bool busy_ = false;
  std::atomic<bool> cancel_{false};
  bool failed_ = false;
  int64_t timeSent_ = 0;
};

// For a job that stopped midway: "最后一条命令已有 N/M 字节送到端口。"
std::string CommandTallyText(const WriteTally& tally);

}  // namespace kelvora
