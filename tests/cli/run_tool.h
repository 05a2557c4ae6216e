// Runs kelvora-cli in the test's own process and keeps what it printed.
#pragma once

#include <sstream>
#include <string>

#include "cli/commands.h"

namespace kelvora::testing {

struct Result {
  int status;
  std::string out, err;
};

inline Result RunTool(const Args& args) {
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace kelvora::testing
