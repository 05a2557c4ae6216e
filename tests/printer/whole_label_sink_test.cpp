// A stop asked for at any command of a job takes effect only where a label or a text page is
// whole: what reached the printer decodes completely, and is a beginning of the job's stream.
#include <gtest/gtest.h>

#include "print/job/raster_block.h"
#include "print/stream/printer_commands.h"
#include "print/stream/stream_decoder.h"
#include "printer/whole_label_sink.h"

namespace kelvora {
namespace {

// Asks the sink in front of it to stop after the n-th buffer it passes on.
class StopAfter : public CommandSink {
 public:
  StopAfter(CommandSink& out, int n) : out_(out), left_(n) {}
  void Attach(WholeLabelSink* sink) { sink_ = sink; }
  bool IsCancelled() const override { return out_.IsCancelled(); }
  int SendBuffer(std::string_view framed) override {
    const int r = out_.SendBuffer(framed);
    if (--left_ == 0) sink_->RequestStop();
    return r;
  }

 private:
  CommandSink& out_;
  WholeLabelSink* sink_ = nullptr;
  int left_;
};

// A job of both kinds: the clear commands, two text pages, two labels (one repeated in two
// batches), the print command.
int SendJob(CommandSink& sink) {
  for (int i = 0; i < 3; ++i) {
    if (SendCommand(sink, ClearCommand())) return 1;
  }
  for (const char* text : {"A1", "B22"}) {
    for (const PrinterCommand& c :
         {DirectionCommand(0), FrameCommand(1), FontSizeCommand(3), RowsCommand(1),
          SpacingCommand(0), AutoLengthCommand(), RepeatCommand(0), RepeatCommand(1),
          RawTextCommand(text), PageEndCommand()}) {
      if (SendCommand(sink, c)) return 1;
    }
  }
  const std::string groups(5 * RASTER_GROUP_BYTES, '\x1B');  // raster bytes that look like ESC
  if (SendRasterBlock(sink, 0, 5, 1, groups)) return 1;
  for (int count : RepeatBatches(12)) {
    if (SendRasterBlock(sink, 0, 5, count, std::string(2 * RASTER_GROUP_BYTES, '\x55'))) {
      return 1;
    }
  }
  return SendCommand(sink, PrintCommand(0, 5, 1));
}

TEST(WholeLabelSink, AStopAtAnyCommandLeavesWholeLabelsAndPages) {
  CollectingSink whole;
  ASSERT_EQ(SendJob(whole), 0);
  const int buffers = static_cast<int>(whole.BufferCount());
  std::vector<size_t> stops;
  for (int n = 1; n <= buffers; ++n) {
    SCOPED_TRACE("stop asked after buffer " + std::to_string(n));
    CollectingSink port;
    StopAfter counter(port, n);
    WholeLabelSink sink(counter);
    counter.Attach(&sink);
    SendJob(sink);
    const std::string& got = port.Bytes();
    ASSERT_EQ(got, whole.Bytes().substr(0, got.size()));
    StreamDecoder decoder;
    std::vector<DecodedCommand> commands = decoder.Feed(got);
    for (DecodedCommand& c : decoder.Finish()) commands.push_back(std::move(c));
    for (const DecodedCommand& c : commands) {
      ASSERT_NE(c.kind, DecodedCommand::Kind::Error) << "a command is cut at " << c.offset;
    }
    // Text pages end with ESC "E".
    const size_t lastF = got.rfind(
                     "\x1B"
                     "F"),
                 lastE = got.rfind(
                     "\x1B"
                     "E");
    if (lastF != std::string::npos) {
      EXPECT_TRUE(lastE != std::string::npos && lastE > lastF);
    }
    if (n < buffers) {
      EXPECT_TRUE(sink.Stopped());
    }
    stops.push_back(got.size());
  }
  // The stops fall on the boundaries: after the clear commands, each page, each raster block.
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  EXPECT_EQ(stops.size(), 3u + 2u + 3u + 1u);
}

TEST(WholeLabelSink, AFailingLinkStillStopsAtOnce) {
  CollectingSink port;
  port.CancelAfter(20);
  WholeLabelSink sink(port);
  EXPECT_EQ(SendJob(sink), 1);
  EXPECT_FALSE(sink.Stopped());
  EXPECT_TRUE(sink.IsCancelled());
}

}  // namespace
}  // namespace kelvora
