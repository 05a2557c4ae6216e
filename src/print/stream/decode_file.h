// Decoding a stream as it is read from a descriptor, in bounded memory: one read buffer and at
// most one raster block, however long the stream.
#pragma once

#include <functional>

#include "print/stream/stream_decoder.h"

namespace kelvora {

enum class DecodeReadResult { Ended, Stopped, ReadError };

// Reads `fd` to its end and hands every command to `each` in order, the end's too; `each`
// returns false to stop there. ReadError leaves errno set.
DecodeReadResult DecodeFromDescriptor(int fd,
                                      const std::function<bool(const DecodedCommand&)>& each);

}  // namespace kelvora
