// The user manual (.chm). chmlib reads the file in a child process; what is ours is what the
// program does with the child's answer, which a damaged file can make anything: that stream is
// fuzzed directly. An input that looks like a .chm is also opened the whole way (child, pipe,
// limits), so a file that kills or stalls the child only gives "cannot be read".
#include <unistd.h>

#include <cstdlib>

#include "fuzz_support.h"
#include "qtplatform/chm_reader.h"

using namespace kelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  std::map<std::string, std::string> objects;
  const bool whole = ParseChmObjectStream(bytes, objects);
  size_t total = 0;
  for (const auto& [name, body] : objects) {
    FUZZ_CHECK(!name.empty() && name.size() <= 1024);
    total += name.size() + body.size();
  }
  FUZZ_CHECK(total <= size);
  FUZZ_CHECK(!whole || size >= 4);

  if (bytes.substr(0, 4) != "ITSF") return 0;
  const char* tmp = std::getenv("TMPDIR");
  std::string path =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kelvora-fuzz-XXXXXX";
  const int fd = ::mkstemp(path.data());
  FUZZ_CHECK(fd >= 0);
  FUZZ_CHECK(::write(fd, data, size) == static_cast<ssize_t>(size));
  ::close(fd);
  ChmReader reader;
  ChmReader::Limits limits;
  limits.maxTotalBytes = 16u << 20;
  limits.timeout = std::chrono::milliseconds(3000);
  if (reader.Open(path, limits)) {
    for (const std::string& name : reader.Names()) FUZZ_CHECK(reader.Read(name).has_value());
  } else {
    FUZZ_CHECK(!reader.Error().empty() && reader.Names().empty());
  }
  ::unlink(path.c_str());
  return 0;
}
