// The printer-state-reasons the marker's printer shows, and where they come from: a job's link
// (out of paper, off-line, a command that does not get through), a port the job waits for, and,
// while no job runs, whether the port's device is there at all. Each is cleared when what caused
// it is over. Nothing here blocks: the status callback only reads what the jobs left and looks
// at the device node.
#pragma once

#include <pappl/pappl.h>

#include <atomic>
#include <mutex>
#include <string>

#include "printer/marker_session.h"

namespace kelvora {

class MarkerState {
 public:
  // `port` is the device path or print server the printer's URI names.
  explicit MarkerState(std::string port) : port_(std::move(port)) {}

  const std::string& Port() const { return port_; }

  // A job starts and ends writing (the idle check keeps away meanwhile).
  void JobStarted(pappl_printer_t* printer);
  void JobEnded(pappl_printer_t* printer, bool recovered);

  void SetLink(pappl_printer_t* printer, MarkerHint hint, bool stalled);
  void SetWaiting(pappl_printer_t* printer, bool waiting);
  // The status callback's look while no job runs: a device path that is not there is offline.
  void CheckIdle(pappl_printer_t* printer);

 private:
  void Apply(pappl_printer_t* printer);

  const std::string port_;
  std::atomic<int> jobs_{0};
  std::mutex mutex_;
  pappl_preason_t link_ = PAPPL_PREASON_NONE;
  pappl_preason_t waiting_ = PAPPL_PREASON_NONE;
  pappl_preason_t missing_ = PAPPL_PREASON_NONE;
};

// The state of a printer of the marker's driver; nullptr for any other.
MarkerState* StateOf(pappl_printer_t* printer);

// The driver's status callback: short, never waits for a job or the port.
bool MarkerStatus(pappl_printer_t* printer);

}  // namespace kelvora
