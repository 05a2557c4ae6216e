/*
 * Checks the exact wire bytes of every printer command builder, and that each escape command
 * carries the payload length EscapePayloadLength gives for its letter. It also checks that raster
 * groups are padded to 128 bytes and that FixedDigits clamps a number into a fixed count of
 * digits.
 */
#include "print/stream/printer_commands.h"

#include <gtest/gtest.h>

#include "print/stream/data_stream.h"

namespace kelvora {
namespace {

// Joins ESC and the rest as two strings, because in a single literal such as "\x1bD" the hex
// escape would swallow the letter D. The PageEnd case below writes its E as \x45 for the same
// reason.
std::string Esc(const char* rest) { return std::string("\x1b") + rest; }

TEST(PrinterCommands, WireBytesOfEveryCommand) {
  struct Case {
    PrinterCommand command;
    std::string wire;
  };
  // Out-of-range numbers are clamped digit by digit. For example, PrintCommand(-21, 75, 1) gives
  // 0, 9, 01, and RasterHeaderCommand(127, -128, ...) gives 9 then 0.
  const Case cases[] = {
      {ClearCommand(), Esc("D")},
      {PrintCommand(1, 4, 3), Esc("I1403")},
      {PrintCommand(0, 5, 0), Esc("I0501")},   // copies below 1 go as 01
      {PrintCommand(2, 0, 14), Esc("I2010")},  // above 10 as 10
      {DirectionCommand(TextDirection::VerticalHorizontal), Esc("F2")},
      {FrameCommand(FrameShape::RightPointed), Esc("K5")},
      {FontSizeCommand(3), Esc("S3")},
      {RowsCommand(2), Esc("G2")},
      {SpacingCommand(CharSpacing::Medium), Esc("P1")},
      {LeftLengthCommand(30, '5'), Esc("L030005")},
      {CentredLengthCommand(30), Esc("N03000")},
      {CentredLengthCommand(120), Esc("N12000")},
      {CentredLengthCommand(1234), Esc("N99900")},  // held to the field
      {AutoLengthCommand(), Esc("Y")},
      {RepeatCommand(0), Esc("R000")},
      {RepeatCommand(1), Esc("R001")},
      {RepeatCommand(12), Esc("R012")},
      {RowBreakCommand(), Esc("C")},
      {PageEndCommand(), "\x1b\x45"},
      {DecimalSequenceCommand('1', 1, 20), Esc("A10120")},
      {HexSequenceCommand('2', 0x0A, 0x1F), Esc("H20A1F")},
      {LetterSequenceCommand('a', 'F'), Esc("WaF")},
      {RawTextCommand("AB\\n"), "AB\\n"},
      {RasterHeaderCommand(2, 1, 3, 2176), Esc("B210302176")},
      {RasterHeaderCommand(0, 5, 10, 6400), Esc("B051006400")},
      // Settings from a file may be any signed byte: the index digits stay digits.
      {RasterHeaderCommand(-21, 9, 1, 2048), Esc("B090102048")},
      {RasterHeaderCommand(127, -128, 1, 2048), Esc("B900102048")},
      {PrintCommand(-21, 75, 1), Esc("I0901")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WireBytes(c.command), c.wire) << c.wire.substr(1);
    // Only codes above CMD_RAW_DATA are checked, with the code cast to char as the letter to look
    // up. For example, ESC L with 030005 must have the 6 payload bytes the table gives.
    if (c.command.code > CMD_RAW_DATA) {
      EXPECT_EQ(c.command.payload.size(),
                static_cast<size_t>(EscapePayloadLength(static_cast<char>(c.command.code))))
          << c.wire.substr(1);
    }
  }
  // A letter with no command, and ESC itself, have no payload length and give -1.
  EXPECT_EQ(EscapePayloadLength('Z'), -1);
  EXPECT_EQ(EscapePayloadLength(0x1B), -1);
}

TEST(PrinterCommands, RasterGroups) {
  // A blank group is 128 zero bytes with no ESC in front.
  EXPECT_EQ(WireBytes(BlankGroupCommand()), std::string(128, '\0'));
  // A short ink string is padded with zeros to a full 128-byte group. The expected prefix needs
  // its explicit length 3 to hold the NUL.
  PrinterCommand g = RasterGroupCommand("\x01\x02");
  EXPECT_EQ(g.code, CMD_RAW_DATA);
  ASSERT_EQ(g.payload.size(), 128u);
  EXPECT_EQ(g.payload.substr(0, 3), std::string("\x01\x02\0", 3));
}

TEST(PrinterCommands, FixedDigits) {
  // Negative values become all zeros, and values too wide become all nines of the width.
  EXPECT_EQ(FixedDigits(7, 3), "007");
  EXPECT_EQ(FixedDigits(-4, 2), "00");
  EXPECT_EQ(FixedDigits(123456, 5), "99999");
}

}  // namespace
}  // namespace kelvora
