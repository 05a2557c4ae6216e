// Running out of memory in a command that grows the document: the command stops, the user is
// told, and the document stays as it was before the command.
#pragma once

#include <new>

#include "platform/messages.h"
#include "platform/prompt.h"

namespace kelvora {

// Shows Text(Msg::NoMemory) (warning icon). What the failed command allocated is free again by now;
// should even the message find no memory, the user is not told.
inline void WarnOutOfMemory(Prompt& prompt) noexcept {
  try {
    prompt.Warn(Text(Msg::NoMemory));
  } catch (const std::bad_alloc&) {
  }
}

// Runs `command`; a std::bad_alloc out of it is told with Text(Msg::NoMemory). False when it was.
template <typename F>
bool RunOrWarnOutOfMemory(Prompt& prompt, F&& command) {
  try {
    command();
    return true;
  } catch (const std::bad_alloc&) {
    WarnOutOfMemory(prompt);
    return false;
  }
}

}  // namespace kelvora
