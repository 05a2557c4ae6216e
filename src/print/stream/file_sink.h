// A command sink that writes the stream to a file as it is made, so that a stream of any length
// costs no memory.
#pragma once

#include <functional>

#include "platform/streamed_file.h"
#include "print/stream/data_stream.h"

namespace kelvora {

class FileSink : public CommandSink {
 public:
  // The file must be open and outlive the sink.
  explicit FileSink(StreamedFile& file) : file_(file) {}

  // A failed write cancels the job: nothing more can be kept.
  bool IsCancelled() const override { return file_.Failed(); }
  Sent SendBuffer(std::string_view framed) override {
    return file_.Write(framed) ? Sent::Written : Sent::Stop;
  }

 private:
  StreamedFile& file_;
};

struct KeptStream {
  Sent result = Sent::Stop;  // the job's: Written when it ran to its end
  bool outOfMemory = false;  // the job ran out of memory midway
  bool kept = false;         // the file holds what was sent (false: the target is unchanged)
};

// Runs a job that sends into a FileSink on `file` and keeps what it sent however it ended: to
// its end, stopped early, or out of memory midway.
KeptStream RunKeepingStream(const std::function<Sent()>& run, StreamedFile& file);

}  // namespace kelvora
