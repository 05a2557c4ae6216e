// Every input kept in regressions/<harness>/ (the faults found by fuzzing and the reproducers of
// faults found by hand) fed to the harness's own entry point, as the fuzzer would feed it: a
// failed check or a crash there fails this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#define KELVORA_HARNESS(name) extern "C" int FuzzHarness_##name(const uint8_t*, size_t);
#include "fuzz_harnesses.inc"
#undef KELVORA_HARNESS

namespace {

struct Harness {
  const char* name;
  int (*run)(const uint8_t*, size_t);
};

const Harness kHarnesses[] = {
#define KELVORA_HARNESS(name) {#name, FuzzHarness_##name},
#include "fuzz_harnesses.inc"
#undef KELVORA_HARNESS
};

void PrintTo(const Harness& h, std::ostream* os) { *os << h.name; }

class RegressionReplay : public ::testing::TestWithParam<Harness> {};

TEST_P(RegressionReplay, EveryKeptInputRunsClean) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(KELVORA_FUZZ_REGRESSIONS) / GetParam().name;
  std::vector<fs::path> files;
  if (fs::is_directory(folder)) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << "no inputs in " << folder;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, RegressionReplay, ::testing::ValuesIn(kHarnesses),
                         [](const ::testing::TestParamInfo<Harness>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
