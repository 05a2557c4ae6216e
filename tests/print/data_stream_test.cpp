/*
 * Tests how SendCommand puts commands into buffers for a CommandSink. BufferSink keeps each buffer
 * apart and can be cancelled from the start, cancelled after its first buffer, or made to fail.
 * The cases cover one buffer per command, empty raw text sending nothing, a stop on a cancelled or
 * failing sink, the buffer size limit, and long raw text split across buffers. CollectingSink is
 * tested for joining its buffers and for stopping after a set number.
 */
#include "print/stream/data_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "print/stream/printer_commands.h"

namespace kelvora {
namespace {

// Keeps each buffer apart.
class BufferSink : public CommandSink {
 public:
  bool IsCancelled() const override { return cancelled; }
  // The buffer is recorded before anything else, so with cancelAfterFirst the first buffer still
  // counts as sent and only later sends see the cancel.
  Sent SendBuffer(std::string_view framed) override {
    buffers.emplace_back(framed);
    if (cancelAfterFirst) cancelled = true;
    return result;
  }
  std::vector<std::string> buffers;
  bool cancelled = false;
  bool cancelAfterFirst = false;
  Sent result = Sent::Written;
};

TEST(SendCommand, OneCommandOneBuffer) {
  BufferSink sink;
  EXPECT_EQ(SendCommand(sink, PageEndCommand()), Sent::Written);
  EXPECT_EQ(SendCommand(sink, CMD_RAW_TEXT, "AB"), Sent::Written);
  EXPECT_EQ(SendCommand(sink, BlankGroupCommand()), Sent::Written);
  ASSERT_EQ(sink.buffers.size(), 3u);
  EXPECT_EQ(sink.buffers[0], "\x1b\x45");
  EXPECT_EQ(sink.buffers[1], "AB");
  // A blank group is one buffer of 128 bytes.
  EXPECT_EQ(sink.buffers[2].size(), 128u);
}

TEST(SendCommand, EmptyRawTextSendsNothing) {
  BufferSink sink;
  EXPECT_EQ(SendCommand(sink, CMD_RAW_TEXT, ""), Sent::Written);
  EXPECT_TRUE(sink.buffers.empty());
}

// A cancelled sink stops before anything is handed over, even for empty raw text. A failing sink
// does receive the buffer, and its Stop is passed back to the caller.
TEST(SendCommand, CancelledOrFailedSinkStops) {
  BufferSink sink;
  sink.cancelled = true;
  EXPECT_EQ(SendCommand(sink, ClearCommand()), Sent::Stop);
  EXPECT_EQ(SendCommand(sink, CMD_RAW_TEXT, ""), Sent::Stop);
  EXPECT_TRUE(sink.buffers.empty());

  BufferSink failing;
  failing.result = Sent::Stop;
  EXPECT_EQ(SendCommand(failing, ClearCommand()), Sent::Stop);
  EXPECT_EQ(failing.buffers.size(), 1u);
}

TEST(SendCommand, BufferLimit) {
  // An escape command fills the buffer with 1022 payload bytes; one more does not fit.
  BufferSink sink;
  // 1022 bytes of payload fill the buffer exactly.
  EXPECT_EQ(SendCommand(sink, 'T', std::string(1022, '0')), Sent::Written);
  ASSERT_EQ(sink.buffers.size(), 1u);
  EXPECT_EQ(sink.buffers[0].size(), STREAM_BUFFER_SIZE);
  // One payload byte too many refuses the whole command, and nothing is sent.
  EXPECT_EQ(SendCommand(sink, 'T', std::string(1023, '0')), Sent::Stop);
  EXPECT_EQ(sink.buffers.size(), 1u);

  // A long raw block goes in whole buffers and leaves the same bytes on the wire.
  std::string text;
  for (int i = 0; i < 2500; ++i) text.push_back(static_cast<char>('a' + i % 26));
  BufferSink raw;
  // Raw text goes out unframed in full-size pieces: 2500 = 1024 + 1024 + 452.
  EXPECT_EQ(SendCommand(raw, CMD_RAW_TEXT, text), Sent::Written);
  ASSERT_EQ(raw.buffers.size(), 3u);
  EXPECT_EQ(raw.buffers[0].size(), 1024u);
  EXPECT_EQ(raw.buffers[1].size(), 1024u);
  EXPECT_EQ(raw.buffers[2].size(), 452u);
  EXPECT_EQ(raw.buffers[0] + raw.buffers[1] + raw.buffers[2], text);

  // A cancel between the pieces stops the rest.
  BufferSink cut;
  cut.cancelAfterFirst = true;
  // Cancelling after the first piece stops the second and third from being sent.
  EXPECT_EQ(SendCommand(cut, CMD_RAW_TEXT, text), Sent::Stop);
  EXPECT_EQ(cut.buffers.size(), 1u);
}

TEST(CollectingSink, KeepsBytesAndStopsAfterCancel) {
  CollectingSink sink;
  // Two sends succeed; the third returns Stop and adds no bytes, and Bytes() joins the buffers
  // that were kept.
  sink.CancelAfter(2);
  EXPECT_EQ(SendCommand(sink, ClearCommand()), Sent::Written);
  EXPECT_EQ(SendCommand(sink, ClearCommand()), Sent::Written);
  EXPECT_EQ(SendCommand(sink, ClearCommand()), Sent::Stop);
  EXPECT_EQ(sink.Bytes(),
            "\x1b"
            "D\x1b"
            "D");
  EXPECT_EQ(sink.BufferCount(), 2u);
}

}  // namespace
}  // namespace kelvora
