// The reverse of the data stream: splits printer bytes back into commands. Serves the tests, the
// decode tool and the virtual printer, which decodes a live stream as it arrives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

struct DecodedCommand {
  enum class Kind { Escape, Text, Raster, Error };
  Kind kind = Kind::Error;
  size_t offset = 0;    // stream offset of the command's first byte (the error's first byte)
  char letter = 0;      // Escape and Raster: the command letter
  std::string payload;  // Escape: the payload; Raster: the 9 header bytes; Text: the raw bytes
  std::string raster;   // Raster: the raster bytes that follow the header

  // Raster: the label's column groups, without the blank ones before and after.
  int LabelGroups() const;
  std::string_view LabelGroupBytes() const;
};

// Raw text is given out in pieces of at most this many bytes (one buffer's worth), so that a
// stream without ESC is decoded in bounded memory.
inline constexpr size_t DECODE_TEXT_PIECE = 1024;

// Decodes a stream fed in pieces. An escape command is its letter and the fixed payload of that
// letter; a raster block (ESC "B") also takes the raster bytes its length field announces; any
// other byte starts raw text, which runs up to the next ESC (given out in pieces of
// DECODE_TEXT_PIECE bytes). Bytes that cannot be decoded give an Error at their offset, and
// decoding picks up again at the next ESC, however far away it comes.
// The commands do not depend on how the stream was cut into pieces: feeding it whole or byte by
// byte gives the same list. Memory stays within one raster block and one piece fed.
class StreamDecoder {
 public:
  // Adds bytes; returns the commands they complete. Raw text shorter than a piece is held until
  // the next ESC or the end.
  std::vector<DecodedCommand> Feed(std::string_view bytes);
  // End of the stream: held text, and an unfinished command as an Error.
  std::vector<DecodedCommand> Finish();

  // Stream offset of the first byte not yet given out.
  size_t Offset() const { return base_; }

 private:
  std::vector<DecodedCommand> Decode(bool finish);

  std::string pending_;    // bytes not yet given out
  size_t base_ = 0;        // stream offset of pending_[0]
  bool skipping_ = false;  // after an Error: bytes are dropped up to the next ESC
};

// The whole stream at once.
std::vector<DecodedCommand> DecodeStream(std::string_view bytes);

// The decode tool's lines for one command: "ESC L 030005", "ESC D", "TEXT 4142",
// "ESC B 140100896" then "RASTER 11", "ERROR offset 12". Payload bytes outside printable ASCII
// are shown as \xNN.
std::vector<std::string> DecodedLines(const DecodedCommand& command);

}  // namespace kelvora
