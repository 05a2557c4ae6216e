#include "print/stream/file_sink.h"

#include <new>

namespace kelvora {

KeptStream RunKeepingStream(const std::function<Sent()>& run, StreamedFile& file) {
  KeptStream k;
  try {
    k.result = run();
  } catch (const std::bad_alloc&) {
    // What reached the file is whole buffers, and a command sent is a command kept.
    k.result = Sent::Stop;
    k.outOfMemory = true;
  }
  k.kept = file.Commit();
  return k;
}

}  // namespace kelvora
