// The Kelvora.chm of this build, for the manual tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace kelvora::testing {

inline std::string BuiltManual() { return KELVORA_TEST_CHM; }

// Skips the test when this build made no manual (chmcmd was missing).
#define REQUIRE_BUILT_MANUAL()                                                              \
  do {                                                                                      \
    if (::kelvora::testing::BuiltManual().empty())                                          \
      GTEST_SKIP() << "this build has no Kelvora.chm (chmcmd missing)";                     \
    ASSERT_FALSE(::kelvora::testing::ReadBytes(::kelvora::testing::BuiltManual()).empty()); \
  } while (0)

}  // namespace kelvora::testing
