// What CUPS hands the backend: the device URI of the queue, and the job's options turned into
// the options of a print job and read as the job reads them.
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "backend/backend_device.h"
#include "backend/backend_job.h"
#include "cli/job_options.h"
#include "document/label_file.h"
#include "fuzz_support.h"

using namespace kelvora;

namespace {

// A one-page label file for the options to apply to, made once per process.
const std::string& LabelFilePath() {
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string p =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kelvora-fuzz-XXXXXX";
    const int fd = ::mkstemp(p.data());
    FUZZ_CHECK(fd >= 0);
    PageStore pages;
    pages.SetUpColumns();
    pages.InsertPages(0, {LabelPage::NewPage()}, false);
    const std::string bytes = EncodeLabelFile(pages, PrintSettings{});
    FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    std::atexit([] { ::unlink(LabelFilePath().c_str()); });
    return p;
  }();
  return path;
}

}  // namespace

// Input: the device URI, the job's options (as CUPS gives them: name=value name=value...) and
// the copies, separated by zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> f = fuzz::Fields(fuzz::Bytes(data, size), 3);
  std::string error;
  if (const auto device = ParseBackendUri(f[0], error)) {
    FUZZ_CHECK(!device->port.empty());
    FUZZ_CHECK(device->sleepTime >= 50 && device->sleepTime <= 300);
  } else {
    FUZZ_CHECK(!error.empty());
  }

  // The copies as CUPS gives them: a number 1..9999, done in rounds of at most 10.
  if (const auto asked = ParseCopies(f[2], error)) {
    FUZZ_CHECK(*asked >= 1 && *asked <= 9999);
    int total = 0;
    for (int round : CopyRounds(*asked)) {
      FUZZ_CHECK(round >= 1 && round <= 10);
      total += round;
    }
    FUZZ_CHECK(total == *asked);
  } else {
    FUZZ_CHECK(!error.empty());
  }
  int copies = 0;
  for (char c : f[2].substr(0, 6)) copies = copies * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  std::vector<std::string> notes;
  error.clear();
  const auto args = StreamOptionsOf(std::string(f[1]), copies, notes, error);
  if (!args) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  std::vector<std::string> all = *args;
  all.push_back(LabelFilePath());
  CliOptions options;
  if (!options.Parse(all, JobValueOptions(), JobFlags(), error)) return 0;
  fuzz::FuzzDocument d;
  JobRequest request;
  std::ostringstream messages;
  const int status = LoadJobRequest("backend", options, d.doc, request, messages);
  FUZZ_CHECK(status == 0 || status == 2);
  if (status == 0) {
    FUZZ_CHECK(request.settings.copies >= 1 && request.settings.copies <= 10);
  }
  return 0;
}
