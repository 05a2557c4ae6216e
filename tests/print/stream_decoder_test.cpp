/*
 * Checks that the stream decoder cuts a printer byte stream into escape commands, text runs,
 * raster blocks and errors, each tagged with its byte offset. The streams are built by sending
 * command builders into a CollectingSink, so they follow the wire format exactly. One-shot
 * DecodeStream is compared with Feed and Finish over many ways of cutting the stream, and decoded
 * commands are re-encoded to rebuild the stream byte for byte. Long runs without ESC come out in
 * DECODE_TEXT_PIECE pieces, which keeps what the decoder holds small.
 */
#include "print/stream/stream_decoder.h"

#include <gtest/gtest.h>

#include "print/stream/data_stream.h"
#include "print/stream/printer_commands.h"

namespace kelvora {
namespace {

// Flattens every command's display lines into one list, which is the form all comparisons here
// use.
std::vector<std::string> Lines(const std::vector<DecodedCommand>& commands) {
  std::vector<std::string> lines;
  for (const DecodedCommand& c : commands) {
    for (std::string& l : DecodedLines(c)) lines.push_back(std::move(l));
  }
  return lines;
}

// A raster block of `groups` label groups; the ink bytes include ESC on purpose.
std::string RasterBlock(int groups) {
  // The length field also counts the 3 blank groups on each side. For example, 2 groups give (2 +
  // 6) * 128 = 1024, decoded as ESC B 140201024. Filling the ink with ESC bytes shows that the
  // decoder takes raster bytes by length instead of scanning them for ESC.
  CollectingSink sink;
  (void)SendCommand(sink, RasterHeaderCommand(1, 4, 2, (groups + 6) * 128));
  for (int i = 0; i < 3; ++i) (void)SendCommand(sink, BlankGroupCommand());
  for (int g = 0; g < groups; ++g) {
    (void)SendCommand(sink, RasterGroupCommand(std::string(128, '\x1b')));
  }
  for (int i = 0; i < 3; ++i) (void)SendCommand(sink, BlankGroupCommand());
  return sink.Bytes();
}

std::string TextPage() {
  CollectingSink sink;
  for (const PrinterCommand& c :
       {ClearCommand(), DirectionCommand(TextDirection::Horizontal),
        FrameCommand(FrameShape::Square), FontSizeCommand(3), RowsCommand(2),
        SpacingCommand(CharSpacing::Narrow), LeftLengthCommand(30, '5'), RepeatCommand(0),
        RepeatCommand(12), RawTextCommand("AB"), RowBreakCommand(),
        DecimalSequenceCommand('1', 1, 20), RawTextCommand("X"), PageEndCommand(),
        PrintCommand(1, 4, 3)}) {
    (void)SendCommand(sink, c);
  }
  return sink.Bytes();
}

TEST(StreamDecoder, LinesOfATextPageAndARasterBlock) {
  // Text shows as hex bytes, so AB appears as 4142. A raster block shows as its header plus a
  // RASTER line with the label group count, blanks left out.
  EXPECT_EQ(Lines(DecodeStream(TextPage() + RasterBlock(2))),
            (std::vector<std::string>{"ESC D", "ESC F 0", "ESC K 1", "ESC S 3", "ESC G 2",
                                      "ESC P 0", "ESC L 030005", "ESC R 000", "ESC R 012",
                                      "TEXT 4142", "ESC C", "ESC A 10120", "TEXT 58", "ESC E",
                                      "ESC I 1403", "ESC B 140201024", "RASTER 2"}));
}

TEST(StreamDecoder, RoundTripKeepsEveryByte) {
  const std::string stream = TextPage() + RasterBlock(3) + RasterBlock(0) + "tail";
  std::vector<DecodedCommand> commands = DecodeStream(stream);
  std::string again;
  for (const DecodedCommand& c : commands) {
    ASSERT_NE(c.kind, DecodedCommand::Kind::Error) << c.offset;
    // Each command's offset equals the number of bytes rebuilt so far, so the commands cover the
    // stream with no gap or overlap.
    EXPECT_EQ(c.offset, again.size());
    if (c.kind == DecodedCommand::Kind::Text) {
      again += c.payload;
    } else {
      // Non-text commands re-encode from their letter and payload, followed by any raster bytes.
      again += WireBytes(c.letter, c.payload) + c.raster;
    }
  }
  EXPECT_EQ(again, stream);
  // The last three commands are RasterBlock(3), RasterBlock(0) and the trailing text "tail".
  const DecodedCommand& raster = commands[commands.size() - 3];
  EXPECT_EQ(raster.LabelGroups(), 3);
  EXPECT_EQ(raster.LabelGroupBytes(), std::string(3 * 128, '\x1b'));
  EXPECT_EQ(commands[commands.size() - 2].LabelGroups(), 0);
}

TEST(StreamDecoder, PiecewiseFeedingGivesTheSameCommands) {
  const std::string stream = TextPage() + RasterBlock(1);
  StreamDecoder decoder;
  std::vector<DecodedCommand> got;
  // Feeding one byte per call is the hardest split, since every command then spans several calls.
  for (char c : stream) {
    for (DecodedCommand& d : decoder.Feed(std::string_view(&c, 1))) got.push_back(std::move(d));
  }
  for (DecodedCommand& d : decoder.Finish()) got.push_back(std::move(d));
  EXPECT_EQ(Lines(got), Lines(DecodeStream(stream)));
}

TEST(StreamDecoder, TextWaitsForTheNextEscOrTheEnd) {
  StreamDecoder decoder;
  // Text is held back until an ESC or Finish shows where it ends, so Offset stays 0 while AB
  // waits.
  EXPECT_TRUE(decoder.Feed("AB").empty());
  EXPECT_EQ(decoder.Offset(), 0u);
  EXPECT_EQ(Lines(decoder.Feed("\x1b")), std::vector<std::string>{"TEXT 4142"});
  EXPECT_EQ(Lines(decoder.Feed("E")), std::vector<std::string>{"ESC E"});
  EXPECT_TRUE(decoder.Feed("CD").empty());
  EXPECT_TRUE(decoder.Feed("EF").empty());  // still the same text
  EXPECT_EQ(Lines(decoder.Feed("\x1bL03")), std::vector<std::string>{"TEXT 43444546"});
  EXPECT_EQ(Lines(decoder.Feed("0005")), std::vector<std::string>{"ESC L 030005"});
  // Offset counts the bytes handed out as commands: AB, ESC E, CDEF and ESC L 030005 make 2 + 2 +
  // 4 + 8 = 16.
  EXPECT_EQ(decoder.Offset(), 16u);
  EXPECT_TRUE(decoder.Feed("GH").empty());
  EXPECT_EQ(Lines(decoder.Finish()), std::vector<std::string>{"TEXT 4748"});
}

// Feeds `stream` cut at the given offsets, then finishes.
std::vector<std::string> FedInPieces(std::string_view stream, std::vector<size_t> cuts) {
  StreamDecoder decoder;
  std::vector<DecodedCommand> got;
  size_t at = 0;
  // The stream's end is added as the last cut, so the pieces cover the whole stream. The cuts must
  // not decrease.
  cuts.push_back(stream.size());
  for (size_t cut : cuts) {
    for (DecodedCommand& d : decoder.Feed(stream.substr(at, cut - at))) got.push_back(std::move(d));
    at = cut;
  }
  for (DecodedCommand& d : decoder.Finish()) got.push_back(std::move(d));
  return Lines(got);
}

TEST(StreamDecoder, EverySplitGivesTheLinesOfTheWholeStream) {
  const std::string small = RasterBlock(0);
  // Short streams, cut into three pieces every possible way.
  const std::string shortStreams[] = {
      std::string("\x1b\x00\x01\x00\x00\x1b"
                  "D",
                  7),  // undecodable, then a run up to the next ESC
      "AB\x1bZxy\x1b"
      "EC\x1bL03\x1bR012\x1b",
      "\x1bQ\x1bQQ\x1b\x1b"
      "D\x1bI1\x80"
      "03tail",
      "\x1b"
      "B1402008x\x1b"
      "D\x1b"
      "B14",
  };
  for (const std::string& stream : shortStreams) {
    const std::vector<std::string> whole = Lines(DecodeStream(stream));
    // Makes two cuts at every pair a ≤ b, including empty pieces. This is quadratic in length, so
    // only short streams get it.
    for (size_t a = 0; a <= stream.size(); ++a) {
      for (size_t b = a; b <= stream.size(); ++b) {
        ASSERT_EQ(FedInPieces(stream, {a, b}), whole) << "cut at " << a << " and " << b;
      }
    }
  }
  // Longer streams, cut once everywhere.
  const std::string longStreams[] = {TextPage() + small + RasterBlock(1) + "\x1b\x01" + small,
                                     std::string(2500, 'A') + "\x1b" + std::string(1500, '\0')};
  for (const std::string& stream : longStreams) {
    const std::vector<std::string> whole = Lines(DecodeStream(stream));
    // Longer streams are cut once at every offset. They include an undecodable ESC between raster
    // blocks and a long run after a lone ESC.
    for (size_t a = 0; a <= stream.size(); ++a) {
      ASSERT_EQ(FedInPieces(stream, {a}), whole) << "cut at " << a;
    }
  }
}

TEST(StreamDecoder, LongTextComesInPiecesAndAnEndlessRunStaysSmall) {
  const std::string stream = std::string(2500, 'A') +
                             "\x1b"
                             "E";
  std::vector<DecodedCommand> commands = DecodeStream(stream);
  ASSERT_EQ(commands.size(), 4u);
  // 2500 bytes of text come out as two full DECODE_TEXT_PIECE pieces and then the rest, each
  // piece's offset continuing from the one before, followed by ESC E.
  EXPECT_EQ(commands[0].payload.size(), DECODE_TEXT_PIECE);
  EXPECT_EQ(commands[1].offset, DECODE_TEXT_PIECE);
  EXPECT_EQ(commands[2].payload.size(), 2500 - 2 * DECODE_TEXT_PIECE);
  EXPECT_EQ(commands[3].kind, DecodedCommand::Kind::Escape);

  // Megabytes without ESC, as text or after an undecodable command: the decoder never holds
  // more than a piece.
  for (const std::string& start : {std::string(), std::string("\x1b\x01")}) {
    StreamDecoder decoder;
    size_t fed = start.size();
    decoder.Feed(start);
    const std::string block(64 * 1024, start.empty() ? '\0' : 'x');
    for (int i = 0; i < 64; ++i) {
      decoder.Feed(block);
      fed += block.size();
      // Bytes fed minus Offset is what the decoder still holds, and over 4 MB of input it never
      // exceeds one piece.
      ASSERT_LE(fed - decoder.Offset(), DECODE_TEXT_PIECE);
    }
  }
}

TEST(StreamDecoder, UndecodableBytesGiveTheirOffset) {
  struct Case {
    std::string stream;
    std::vector<std::string> lines;
  };
  const std::string bad_length = std::string(
                                     "\x1b"
                                     "B14020100") +
                                 std::string(20, '\0');
  // An ERROR line carries the offset of the ESC that began the bad command, and decoding resumes
  // at the next ESC. For example, ESC R at offset 2 has only 0 before the next ESC, which gives
  // ERROR offset 2 and then ESC E.
  const Case cases[] = {
      {"\x1bZ12\x1b"
       "E",
       {"ERROR offset 0", "ESC E"}},  // unknown letter
      {"AB\x1bR0\x1b"
       "E",
       {"TEXT 4142", "ERROR offset 2", "ESC E"}},  // cut short by the next
      {"\x1b"
       "D\x1bL03",
       {"ESC D", "ERROR offset 2"}},  // cut short by the end
      {"\x1b", {"ERROR offset 0"}},
      {std::string("\x1b"
                   "B1402008") +
           "x" +
           "\x1b"
           "D",
       {"ERROR offset 0", "ESC D"}},
      {bad_length, {"ERROR offset 0"}},  // not whole groups
      {"\x1b"
       "B140200896" +
           std::string(100, '\x1b'),
       {"ERROR offset 0"}},  // raster cut short
      {"\x1b"
       "B140200000\x1b"
       "D",
       {"ERROR offset 0", "ESC D"}},  // no room for the blanks
      {"\x1b"
       "I1\x80"
       "03",
       {"ESC I 1\\x8003"}},  // odd payload bytes are shown
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(DecodeStream(c.stream)), c.lines) << c.lines[0];
}

}  // namespace
}  // namespace kelvora
