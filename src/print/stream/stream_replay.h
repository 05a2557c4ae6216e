// A decoded stream sent again: every command goes as the buffers a print job sends it in (an
// escape command, a raster block's header and then each column group, a piece of raw text), so
// that replaying a stream through a printer link keeps the job's pace and its command
// boundaries.
#pragma once

#include "print/stream/data_stream.h"
#include "print/stream/stream_decoder.h"

namespace kelvora {

// 0 when every buffer was written, 1 when the job must stop (also for an Error, which has no
// bytes to send).
int SendDecodedCommand(CommandSink& sink, const DecodedCommand& command);

}  // namespace kelvora
