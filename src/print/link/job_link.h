// What a print job's window drives, whatever carries the commands: a port of this machine
// (PrinterLink) or a CUPS queue (QueueLink). The job sends through it as a command sink.
#pragma once

#include <chrono>

#include "print/stream/data_stream.h"

namespace kelvora {

class JobLink : public CommandSink {
 public:
  // Opens the way to the printer. Throws PortError carrying one of the opening texts.
  virtual void OpenPrinterPort() = 0;
  // Ends the job's way to the printer however the job ended. Always true.
  virtual bool ClosePrinterPort() = 0;
  // The user cancels; safe from any thread and from a signal handler.
  virtual void Cancel() = 0;
  virtual bool PortOpen() const = 0;
  // The printer connection failed (the cancel flag is set too).
  virtual bool Failed() const = 0;
  // The user asked the job to stop.
  virtual bool StopRequested() const = 0;
  // The job ended inside a unit the printer had begun to take (see CommandSink::BeginUnit).
  virtual bool LeftPartial() const { return false; }
  // How long the job waits after opening before its first command.
  virtual std::chrono::milliseconds SettleAfterOpen() const { return std::chrono::milliseconds(0); }
};

}  // namespace kelvora
