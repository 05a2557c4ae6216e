/*
 * Reads a descriptor in 64 KiB chunks through one StreamDecoder and hands each decoded command to
 * the callback as soon as its bytes are read.
 */
#include "print/stream/decode_file.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace kelvora {

DecodeReadResult DecodeFromDescriptor(int fd,
                                      const std::function<bool(const DecodedCommand&)>& each) {
  StreamDecoder decoder;
  std::string buf(64 * 1024, '\0');
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DecodeReadResult::ReadError;
    const std::vector<DecodedCommand> commands =
        n == 0 ? decoder.Finish()
               : decoder.Feed(std::string_view(buf.data(), static_cast<size_t>(n)));
    for (const DecodedCommand& c : commands) {
      if (!each(c)) return DecodeReadResult::Stopped;
    }
    if (n == 0) return DecodeReadResult::Ended;
  }
}

}  // namespace kelvora
