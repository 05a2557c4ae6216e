// The link's host on the job's own thread (the print session's, tests): the writer thread's
// notices wait in a queue until the job's thread pumps them, and the pump runs the watchdog tick
// when it is due.
#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>

#include "print/link/printer_link.h"
#include "print/link/unique_fd.h"

namespace kelvora {

class HeadlessLinkHost : public LinkHost {
 public:
  explicit HeadlessLinkHost(
      std::chrono::milliseconds watchdogPeriod = std::chrono::milliseconds(1000));

  // The link whose handlers the pump calls. One host serves one link at a time.
  void AttachLink(PrinterLink* link) override;

  // WriteListener, on the writer thread: queued.
  void OnWriteProgress(const WriteProgress& progress) override;
  void OnWriteError() override;

  // LinkHost: handles every queued notice, then the watchdog tick when it is due; when there is
  // nothing to do, waits for a notice, the next tick or a Wake (a cancel). Without the watchdog
  // a wait ends after one period at the latest.
  void PumpOneEvent() override;
  void SetWatchdogRunning(bool running) override;

  // Kept; a subclass shows them (the command-line tool prints them).
  void ShowLinkStatus(const std::string& text) override { status_ = text; }
  void ShowLinkIcon(LinkIcon icon) override { icon_ = icon; }
  const std::string& Status() const { return status_; }
  LinkIcon Icon() const { return icon_; }

  // Ends a pump's wait; async-signal-safe (for a cancel from a signal handler).
  void Wake() const;

 private:
  struct Notice {
    bool error = false;
    WriteProgress progress;
  };
  void Push(const Notice& n);
  bool HandleQueuedNotices();  // true when there was one
  bool TickIfDue();

  const std::chrono::milliseconds period_;
  PrinterLink* link_ = nullptr;
  bool watchdogRunning_ = false;
  std::chrono::steady_clock::time_point nextTick_;
  std::mutex mutex_;
  std::deque<Notice> notices_;
  UniqueFd wake_;
  std::string status_;
  LinkIcon icon_ = LinkIcon::Idle;
};

}  // namespace kelvora
