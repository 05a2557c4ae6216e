// The writer thread's stop event: once signalled it stays signalled, and its descriptor stays
// readable, so the thread can wait for it together with the port in one poll.
#pragma once

#include "print/link/unique_fd.h"

namespace kelvora {

class StopEvent {
 public:
  // False when the system has no descriptor to spare.
  bool Create();
  bool Valid() const { return fd_.Valid(); }
  void Signal();
  bool IsSignalled() const;
  // Readable once signalled.
  int Fd() const { return fd_.Get(); }
  void Close() { fd_.Reset(); }
  // Gives the descriptor up without closing it.
  int Release() { return fd_.Release(); }

 private:
  UniqueFd fd_;
};

}  // namespace kelvora
