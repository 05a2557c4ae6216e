// A decoded stream sent again: every command goes as the buffers a print job sends it in (an
// escape command, a raster block's header and then each column group, a piece of raw text), so
// that replaying a stream through a printer link keeps the job's pace and its command
// boundaries, and the units a job gives the sink: each raster block, each text page.
#pragma once

#include "print/stream/data_stream.h"
#include "print/stream/stream_decoder.h"

namespace kelvora {

// Written when every buffer was written; Stop when the job must stop, also for an Error, which
// has no bytes to send. A raster block is one unit.
[[nodiscard]] Sent SendDecodedCommand(CommandSink& sink, const DecodedCommand& command);

// The commands of one stream in order; a text page from its ESC F to its ESC E is one unit.
class StreamReplay {
 public:
  explicit StreamReplay(CommandSink& sink) : sink_(sink) {}
  ~StreamReplay();  // a page left open ends its unit, unfinished
  StreamReplay(const StreamReplay&) = delete;
  StreamReplay& operator=(const StreamReplay&) = delete;

  [[nodiscard]] Sent Send(const DecodedCommand& command);

 private:
  CommandSink& sink_;
  bool inPage_ = false;
};

}  // namespace kelvora
