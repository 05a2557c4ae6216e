/*
 * Builds each printer command as a letter with a fixed-length payload of digits and bytes, plus
 * the raw raster groups. Numbers are clamped into the range their digits can hold instead of
 * failing, so each payload built here keeps its fixed length.
 */
#include "print/stream/printer_commands.h"

#include <algorithm>

namespace kelvora {
namespace {

PrinterCommand Esc(char letter, std::string payload = {}) {
  return PrinterCommand{letter, std::move(payload)};
}

// The index digits of the header bytes are the index plus 0x30, held to one digit: a file's
// settings may hold any signed byte, and material -21 would otherwise put an ESC into the command.
char IndexDigit(int index) { return static_cast<char>('0' + std::clamp(index, 0, 9)); }

// The value is clamped to 0..255 and written as two upper-case hex digits: 171 gives AB, and 300
// gives FF.
std::string HexDigits2(int value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  int v = std::clamp(value, 0, 0xFF);
  return {kHex[v >> 4], kHex[v & 0xF]};
}

}  // namespace

// Gives the number of payload bytes after ESC and the letter for each command letter, and -1 for
// any other letter.
int EscapePayloadLength(char letter) {
  switch (letter) {
    case CMD_CLEAR:
    case CMD_AUTO_LENGTH:
    case CMD_ROW_BREAK:
    case CMD_PAGE_END:
      return 0;
    case CMD_DIRECTION:
    case CMD_FRAME:
    case CMD_FONT_SIZE:
    case CMD_ROWS:
    case CMD_SPACING:
      return 1;
    case CMD_LETTER_SEQUENCE:
      return 2;
    case CMD_REPEAT:
      return 3;
    case CMD_PRINT:
      return 4;
    case CMD_CENTRED_LENGTH:
    case CMD_DEC_SEQUENCE:
    case CMD_HEX_SEQUENCE:
      return 5;
    case CMD_LEFT_LENGTH:
      return 6;
    case CMD_RASTER:
      return static_cast<int>(RASTER_HEADER_BYTES);
    default:
      return -1;
  }
}

// limit is 10 to the power of width, so the value is clamped to what width digits hold and
// zero-padded on the left. At width 3, 7 gives 007, 1234 gives 999 and -5 gives 000.
std::string FixedDigits(int value, int width) {
  int limit = 1;
  for (int i = 0; i < width; ++i) limit *= 10;
  std::string digits = std::to_string(std::clamp(value, 0, limit - 1));
  return std::string(static_cast<size_t>(width) - digits.size(), '0') + digits;
}

PrinterCommand ClearCommand() { return Esc(CMD_CLEAR); }

PrinterCommand PrintCommand(int material, int diameter, int copies) {
  // Copies are held to 1..10 and written as two digits, 01 to 10, after the material and diameter
  // digits.
  return Esc(CMD_PRINT, std::string{IndexDigit(material), IndexDigit(diameter)} +
                            FixedDigits(std::clamp(copies, 1, 10), 2));
}

PrinterCommand DirectionCommand(TextDirection direction) {
  return Esc(CMD_DIRECTION, std::string(1, IndexDigit(static_cast<int>(direction))));
}

PrinterCommand FrameCommand(FrameShape frame) {
  return Esc(CMD_FRAME, std::string(1, IndexDigit(static_cast<int>(frame))));
}

PrinterCommand FontSizeCommand(int size) {
  return Esc(CMD_FONT_SIZE, std::string(1, IndexDigit(size)));
}

PrinterCommand RowsCommand(int rows) { return Esc(CMD_ROWS, std::string(1, IndexDigit(rows))); }

PrinterCommand SpacingCommand(CharSpacing spacing) {
  return Esc(CMD_SPACING, std::string(1, IndexDigit(static_cast<int>(spacing))));
}

PrinterCommand LeftLengthCommand(int lengthMm, char marginByte) {
  // Three length digits, two zeros and the margin byte as given, six bytes in all.
  return Esc(CMD_LEFT_LENGTH, FixedDigits(lengthMm, 3) + "00" + marginByte);
}

PrinterCommand CentredLengthCommand(int lengthMm) {
  return Esc(CMD_CENTRED_LENGTH, FixedDigits(lengthMm, 3) + "00");
}

PrinterCommand AutoLengthCommand() { return Esc(CMD_AUTO_LENGTH); }

PrinterCommand RepeatCommand(int count) { return Esc(CMD_REPEAT, FixedDigits(count, 3)); }

PrinterCommand RowBreakCommand() { return Esc(CMD_ROW_BREAK); }

PrinterCommand PageEndCommand() { return Esc(CMD_PAGE_END); }

PrinterCommand DecimalSequenceCommand(char fill, int start, int end) {
  // The fill byte comes first, then start and end as two decimal digits each: start 3 and end 12
  // give the fill byte followed by 0312.
  return Esc(CMD_DEC_SEQUENCE, fill + FixedDigits(start, 2) + FixedDigits(end, 2));
}

PrinterCommand HexSequenceCommand(char fill, int start, int end) {
  return Esc(CMD_HEX_SEQUENCE, fill + HexDigits2(start) + HexDigits2(end));
}

PrinterCommand LetterSequenceCommand(char first, char last) {
  return Esc(CMD_LETTER_SEQUENCE, std::string{first, last});
}

PrinterCommand RawTextCommand(std::string_view bytes) {
  return PrinterCommand{CMD_RAW_TEXT, std::string(bytes)};
}

PrinterCommand RasterHeaderCommand(int material, int diameter, int repeat, int rasterBytes) {
  // Nine payload bytes: the material and diameter digits, a two-digit repeat, then the raster byte
  // count in five digits, so at most 99999.
  return Esc(CMD_RASTER, std::string{IndexDigit(material), IndexDigit(diameter)} +
                             FixedDigits(repeat, 2) + FixedDigits(rasterBytes, 5));
}

PrinterCommand RasterGroupCommand(std::string_view group) {
  // Longer groups are cut and shorter ones padded with zero bytes, so each group is exactly
  // RASTER_GROUP_BYTES; as raw data, a group carries no ESC.
  std::string bytes(group.substr(0, RASTER_GROUP_BYTES));
  bytes.resize(RASTER_GROUP_BYTES, '\0');
  return PrinterCommand{CMD_RAW_DATA, std::move(bytes)};
}

PrinterCommand BlankGroupCommand() {
  return PrinterCommand{CMD_RAW_DATA, std::string(RASTER_GROUP_BYTES, '\0')};
}

}  // namespace kelvora
