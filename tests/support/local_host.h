// This machine as tests meet it: free ports on 127.0.0.1 and the system's programs.
#pragma once

#include <string>

namespace kelvora::testing {

// A free TCP port on 127.0.0.1 (the kernel's choice).
int FreeTcpPort();
// Whether something accepts connections on 127.0.0.1:port.
bool Accepts(int port);
// The full path of a system program, or "" when it is not installed.
std::string FindProgram(const std::string& name);

}  // namespace kelvora::testing
