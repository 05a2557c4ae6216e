/*
 * Resends decoded commands to a CommandSink buffer by buffer. SendDecodedCommand maps each kind to
 * SendCommand calls. StreamReplay wraps text pages in sink units by watching for ESC F and ESC E.
 */
#include "print/stream/stream_replay.h"

#include "print/stream/printer_commands.h"

namespace kelvora {

Sent SendDecodedCommand(CommandSink& sink, const DecodedCommand& c) {
  switch (c.kind) {
    case DecodedCommand::Kind::Escape:
      return SendCommand(sink, c.letter, c.payload);
    case DecodedCommand::Kind::Text:
      return SendCommand(sink, CMD_RAW_TEXT, c.payload);
    case DecodedCommand::Kind::Raster: {
      SinkUnit unit(sink);
      if (SendCommand(sink, c.letter, c.payload) != Sent::Written) return Sent::Stop;
      const std::string_view raster(c.raster);
      // For a decoder-made raster, whose length is whole 128-byte groups, each slice is one full
      // group.
      for (size_t at = 0; at < raster.size(); at += RASTER_GROUP_BYTES) {
        if (SendCommand(sink, CMD_RAW_DATA, raster.substr(at, RASTER_GROUP_BYTES)) !=
            Sent::Written) {
          return Sent::Stop;
        }
      }
      return unit.Done();
    }
    case DecodedCommand::Kind::Error:
      break;
  }
  return Sent::Stop;
}

StreamReplay::~StreamReplay() {
  if (inPage_) sink_.EndUnit(false);
}

Sent StreamReplay::Send(const DecodedCommand& c) {
  const bool escape = c.kind == DecodedCommand::Kind::Escape;
  if (escape && c.letter == CMD_DIRECTION && !inPage_) {
    sink_.BeginUnit();
    inPage_ = true;
  }
  const Sent r = SendDecodedCommand(sink_, c);
  // The unit closes only when ESC E was written; otherwise it stays open for the destructor to end
  // as unfinished.
  if (r == Sent::Written && escape && c.letter == CMD_PAGE_END && inPage_) {
    inPage_ = false;
    sink_.EndUnit(true);
  }
  return r;
}

}  // namespace kelvora
