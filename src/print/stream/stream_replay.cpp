#include "print/stream/stream_replay.h"

#include "print/stream/printer_commands.h"

namespace kelvora {

int SendDecodedCommand(CommandSink& sink, const DecodedCommand& c) {
  switch (c.kind) {
    case DecodedCommand::Kind::Escape:
      return SendCommand(sink, c.letter, c.payload);
    case DecodedCommand::Kind::Text:
      return SendCommand(sink, CMD_RAW_TEXT, c.payload);
    case DecodedCommand::Kind::Raster: {
      if (SendCommand(sink, c.letter, c.payload) != 0) return 1;
      const std::string_view raster(c.raster);
      for (size_t at = 0; at < raster.size(); at += RASTER_GROUP_BYTES) {
        if (SendCommand(sink, CMD_RAW_DATA, raster.substr(at, RASTER_GROUP_BYTES)) != 0) return 1;
      }
      return 0;
    }
    case DecodedCommand::Kind::Error:
      break;
  }
  return 1;
}

}  // namespace kelvora
