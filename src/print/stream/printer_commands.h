// The printer's command set: one builder per command, with every payload byte. Numbers are ASCII
// decimal (hexadecimal where said) with leading zeros to the field's width; a value the width
// cannot hold is held to the field's range, so a payload never changes its length.
#pragma once

#include <string>
#include <string_view>

#include "document/page_attributes.h"
#include "print/stream/data_stream.h"

namespace kelvora {

// Letters of the escape commands.
inline constexpr char CMD_CLEAR = 'D';            // clear the printer's stored data
inline constexpr char CMD_PRINT = 'I';            // print the pages stored so far (text mode)
inline constexpr char CMD_DIRECTION = 'F';        // text direction
inline constexpr char CMD_FRAME = 'K';            // frame
inline constexpr char CMD_FONT_SIZE = 'S';        // character size
inline constexpr char CMD_ROWS = 'G';             // number of rows
inline constexpr char CMD_SPACING = 'P';          // character spacing
inline constexpr char CMD_LEFT_LENGTH = 'L';      // left-aligned page of fixed length
inline constexpr char CMD_CENTRED_LENGTH = 'N';   // centred page of fixed length
inline constexpr char CMD_AUTO_LENGTH = 'Y';      // page of automatic length
inline constexpr char CMD_REPEAT = 'R';           // repeat count of the page
inline constexpr char CMD_ROW_BREAK = 'C';        // end of the first row
inline constexpr char CMD_PAGE_END = 'E';         // end of a page
inline constexpr char CMD_DEC_SEQUENCE = 'A';     // decimal sequence
inline constexpr char CMD_HEX_SEQUENCE = 'H';     // hexadecimal sequence
inline constexpr char CMD_LETTER_SEQUENCE = 'W';  // letter sequence
inline constexpr char CMD_RASTER = 'B';           // start of a raster block (graphic mode)

// Size of a raster column group and of the raster block's header payload.
inline constexpr size_t RASTER_GROUP_BYTES = 128;
inline constexpr size_t RASTER_HEADER_BYTES = 9;
// Blank groups before and after a label's column groups.
inline constexpr int RASTER_BLANK_GROUPS = 3;

// Payload length of the escape command with this letter; -1 for a letter the printer does not
// know.
int EscapePayloadLength(char letter);

// ESC "D"; a job sends it three times in a row.
PrinterCommand ClearCommand();
// ESC "I": material digit, diameter digit, copies as 2 digits held to 1..10.
PrinterCommand PrintCommand(int material, int diameter, int copies);
// ESC "F": 0 水平/水平, 1 垂直/垂直, 2 垂直/水平.
PrinterCommand DirectionCommand(TextDirection direction);
// ESC "K": 0 none, 1 方框, 2 圆框, 3 尖框, 4 左尖框, 5 右尖框.
PrinterCommand FrameCommand(FrameShape frame);
// ESC "S": 0 2 mm half width, 1 2 mm full, 2 3 mm half, 3 3 mm full, 4 6 mm half, 5 6 mm full.
PrinterCommand FontSizeCommand(int size);
// ESC "G": 1 or 2 rows.
PrinterCommand RowsCommand(int rows);
// ESC "P": 0 窄, 1 中, 2 宽.
PrinterCommand SpacingCommand(CharSpacing spacing);
// ESC "L": length in mm as 3 digits, "00", then the margin byte as the page text has it.
PrinterCommand LeftLengthCommand(int lengthMm, char marginByte);
// ESC "N": length in mm as 3 digits, "00".
PrinterCommand CentredLengthCommand(int lengthMm);
// ESC "Y".
PrinterCommand AutoLengthCommand();
// ESC "R": repeat count as 3 digits.
PrinterCommand RepeatCommand(int count);
// ESC "C".
PrinterCommand RowBreakCommand();
// ESC "E".
PrinterCommand PageEndCommand();
// ESC "A": fill digit as written, start and end as 2 decimal digits each.
PrinterCommand DecimalSequenceCommand(char fill, int start, int end);
// ESC "H": fill digit as written, start and end as 2 upper-case hexadecimal digits each.
PrinterCommand HexSequenceCommand(char fill, int start, int end);
// ESC "W": the two letters as written.
PrinterCommand LetterSequenceCommand(char first, char last);
// Raw text: the characters of a row.
PrinterCommand RawTextCommand(std::string_view bytes);
// ESC "B": material digit, diameter digit, repeat count as 2 digits, raster length as 5 digits.
PrinterCommand RasterHeaderCommand(int material, int diameter, int repeat, int rasterBytes);
// Raw data: one 128-byte column group (shorter input is padded with zero bytes).
PrinterCommand RasterGroupCommand(std::string_view group);
// Raw data: a blank group of 128 zero bytes.
PrinterCommand BlankGroupCommand();

// Decimal digits of `value` with leading zeros, held to 0 .. 10^width - 1.
std::string FixedDigits(int value, int width);

}  // namespace kelvora
