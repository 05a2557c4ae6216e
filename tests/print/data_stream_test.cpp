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
  int SendBuffer(std::string_view framed) override {
    buffers.emplace_back(framed);
    if (cancelAfterFirst) cancelled = true;
    return result;
  }
  std::vector<std::string> buffers;
  bool cancelled = false;
  bool cancelAfterFirst = false;
  int result = 0;
};

TEST(SendCommand, OneCommandOneBuffer) {
  BufferSink sink;
  EXPECT_EQ(SendCommand(sink, PageEndCommand()), 0);
  EXPECT_EQ(SendCommand(sink, CMD_RAW_TEXT, "AB"), 0);
  EXPECT_EQ(SendCommand(sink, BlankGroupCommand()), 0);
  ASSERT_EQ(sink.buffers.size(), 3u);
  EXPECT_EQ(sink.buffers[0], "\x1b\x45");
  EXPECT_EQ(sink.buffers[1], "AB");
  EXPECT_EQ(sink.buffers[2].size(), 128u);
}

TEST(SendCommand, EmptyRawTextSendsNothing) {
  BufferSink sink;
  EXPECT_EQ(SendCommand(sink, CMD_RAW_TEXT, ""), 0);
  EXPECT_TRUE(sink.buffers.empty());
}

TEST(SendCommand, CancelledOrFailedSinkStops) {
  BufferSink sink;
  sink.cancelled = true;
  EXPECT_EQ(SendCommand(sink, ClearCommand()), 1);
  EXPECT_EQ(SendCommand(sink, CMD_RAW_TEXT, ""), 1);
  EXPECT_TRUE(sink.buffers.empty());

  BufferSink failing;
  failing.result = 1;
  EXPECT_EQ(SendCommand(failing, ClearCommand()), 1);
  EXPECT_EQ(failing.buffers.size(), 1u);
}

TEST(SendCommand, BufferLimit) {
  // An escape command fills the buffer with 1022 payload bytes; one more does not fit.
  BufferSink sink;
  EXPECT_EQ(SendCommand(sink, 'T', std::string(1022, '0')), 0);
  ASSERT_EQ(sink.buffers.size(), 1u);
  EXPECT_EQ(sink.buffers[0].size(), STREAM_BUFFER_SIZE);
  EXPECT_EQ(SendCommand(sink, 'T', std::string(1023, '0')), 1);
  EXPECT_EQ(sink.buffers.size(), 1u);

  // A long raw block goes in whole buffers and leaves the same bytes on the wire.
  std::string text;
  for (int i = 0; i < 2500; ++i) text.push_back(static_cast<char>('a' + i % 26));
  BufferSink raw;
  EXPECT_EQ(SendCommand(raw, CMD_RAW_TEXT, text), 0);
  ASSERT_EQ(raw.buffers.size(), 3u);
  EXPECT_EQ(raw.buffers[0].size(), 1024u);
  EXPECT_EQ(raw.buffers[1].size(), 1024u);
  EXPECT_EQ(raw.buffers[2].size(), 452u);
  EXPECT_EQ(raw.buffers[0] + raw.buffers[1] + raw.buffers[2], text);

  // A cancel between the pieces stops the rest.
  BufferSink cut;
  cut.cancelAfterFirst = true;
  EXPECT_EQ(SendCommand(cut, CMD_RAW_TEXT, text), 1);
  EXPECT_EQ(cut.buffers.size(), 1u);
}

TEST(CollectingSink, KeepsBytesAndStopsAfterCancel) {
  CollectingSink sink;
  sink.CancelAfter(2);
  EXPECT_EQ(SendCommand(sink, ClearCommand()), 0);
  EXPECT_EQ(SendCommand(sink, ClearCommand()), 0);
  EXPECT_EQ(SendCommand(sink, ClearCommand()), 1);
  EXPECT_EQ(sink.Bytes(),
            "\x1b"
            "D\x1b"
            "D");
  EXPECT_EQ(sink.BufferCount(), 2u);
}

}  // namespace
}  // namespace kelvora
