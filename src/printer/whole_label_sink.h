// A command sink in front of the printer's link that lets a stop take effect only between whole
// labels: a raster block goes out with all its groups, a text-mode page from its ESC "F" to its
// ESC "E". The printer is never left waiting for the rest of a label, so the next job's commands
// never become part of one.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "print/stream/data_stream.h"

namespace kelvora {

class WholeLabelSink : public CommandSink {
 public:
  // The link must outlive the sink.
  explicit WholeLabelSink(CommandSink& link) : link_(link) {}

  // Asks the job to stop at the next boundary; safe from any thread.
  void RequestStop() { stopRequested_ = true; }
  bool StopRequested() const { return stopRequested_; }
  // The stop takes effect: it was asked for, and no label or page is under way any more.
  bool Stopped() const { return stopRequested_ && AtBoundary(); }
  // No label or text page is under way.
  bool AtBoundary() const { return rasterLeft_ == 0 && !inTextPage_; }

  // The link is cancelled (a failure or a hard stop), or a stop is asked for at a boundary.
  bool IsCancelled() const override;
  int SendBuffer(std::string_view framed) override;

 private:
  CommandSink& link_;
  std::atomic<bool> stopRequested_{false};
  int64_t rasterLeft_ = 0;  // raster bytes the block under way still announces
  bool inTextPage_ = false;
};

}  // namespace kelvora
