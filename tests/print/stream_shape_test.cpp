// The shape of a job's stream: what a job sends, and what only looks like it.
#include "print/stream/stream_shape.h"

#include <gtest/gtest.h>

#include "print/job/raster_block.h"
#include "print/stream/printer_commands.h"

namespace kelvora {
namespace {

// Sends each command through SendCommand into a CollectingSink and returns the collected bytes.
// The result of each send is ignored, so the cases are built with the same encoder a job uses and
// not with hand-written bytes.
std::string Bytes(const std::vector<PrinterCommand>& commands) {
  CollectingSink sink;
  for (const PrinterCommand& c : commands) (void)SendCommand(sink, c);
  return sink.Bytes();
}

// A complete text page in order: the format commands, the text, then the page end. Cases that cut
// this string with substr leave a page begun but not ended, and they rely on this order.
std::string Page(const std::string& text) {
  return Bytes({DirectionCommand(TextDirection::Horizontal), FrameCommand(FrameShape::None),
                FontSizeCommand(3), RowsCommand(1), SpacingCommand(CharSpacing::Narrow),
                AutoLengthCommand(), RepeatCommand(0), RepeatCommand(1), RawTextCommand(text),
                PageEndCommand()});
}

// One raster block of two groups of 0x7f bytes with the given repeat count. The graphic-job case
// expects Labels() to add up the repeats: Label(10) plus Label(3) gives 13.
std::string Label(int repeat) {
  CollectingSink sink;
  (void)SendRasterBlock(sink, 0, 0, repeat, std::string(2 * RASTER_GROUP_BYTES, '\x7f'));
  return sink.Bytes();
}

// Each case is decoded and fed to a new StreamShape. A job's stream must pass and report its label
// and page counts. Any other stream must fail with a Problem() that contains the expected words.
TEST(StreamShape, JobsPassAndLookAlikesDoNot) {
  const std::string clear = Bytes({ClearCommand(), ClearCommand(), ClearCommand()});
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;  // nullptr: a job's stream
    int64_t labels, pages;
  };
  const Case cases[] = {
      {"text job", clear + Page("A1") + Page("B2") + Bytes({PrintCommand(0, 5, 1)}), nullptr, 0, 2},
      {"graphic job", clear + Label(10) + Label(3), nullptr, 13, 0},
      {"text after a clear command", clear + "%!PS-Adobe-3.0\nshowpage\n", "text outside a page", 0,
       0},
      {"text after a label", Label(1) + "garbage", "text outside a page", 1, 0},
      {"a page cut short", clear + Page("A1").substr(0, 29), "the stream ends inside the page", 0,
       0},
      {"a page inside a page", Page("A").substr(0, 12) + Page("B"), "begins a page inside", 0, 0},
      {"a label inside a page", Page("A").substr(0, 12) + Label(1), "raster block inside", 0, 0},
      {"an end without a page", Bytes({PageEndCommand()}), "ends a page that did not begin", 0, 0},
      {"print inside a page", Page("A").substr(0, 12) + Bytes({PrintCommand(0, 5, 1)}),
       "inside a page", 0, 0},
      {"settings outside a page", Bytes({FrameCommand(FrameShape::Square)}), "outside a page", 0,
       0},
      {"an unknown command", clear + "\x1bQ", "are no printer command", 0, 0},
  };
  for (const Case& c : cases) {
    StreamShape shape;
    bool ok = true;
    // Take runs before the && is tested, so every decoded command is still fed after a failure,
    // and ok stays false once it turns false.
    for (const DecodedCommand& d : DecodeStream(c.bytes)) ok = shape.Take(d) && ok;
    // Finish runs after the last command. A stream that stops inside a page, as in "a page cut
    // short", can only be caught here.
    ok = shape.Finish() && ok;
    if (c.problem == nullptr) {
      EXPECT_TRUE(ok) << c.name << ": " << shape.Problem();
      EXPECT_EQ(shape.Labels(), c.labels) << c.name;
      EXPECT_EQ(shape.Pages(), c.pages) << c.name;
    } else {
      EXPECT_FALSE(ok) << c.name;
      // The expected problem is matched as a substring of Problem(), not as the whole text.
      EXPECT_NE(shape.Problem().find(c.problem), std::string::npos)
          << c.name << ": " << shape.Problem();
    }
  }
}

}  // namespace
}  // namespace kelvora
