// The runtime folder the tools give Qt when XDG_RUNTIME_DIR is missing: private, and not a name
// anyone could make (or point elsewhere) beforehand.
#include "qtplatform/gui_app.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace kelvora {
namespace {

TEST(PrivateRuntimeDir, ANewFolderOnlyTheUserMayEnter) {
  testing::TempDir tmp;
  const char* old = std::getenv("TMPDIR");
  const std::string kept = old != nullptr ? old : "";
  ::setenv("TMPDIR", (tmp.Path() + "/").c_str(), 1);
  // The name the tools used to take: made beforehand by someone else, it is not taken.
  const std::string guessed = tmp.File("kelvora-runtime-" + std::to_string(::getuid()));
  ASSERT_EQ(::mkdir(guessed.c_str(), 0777), 0);
  const std::string a = PrivateRuntimeDir();
  const std::string b = PrivateRuntimeDir();
  if (old != nullptr) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_NE(a, guessed);
  for (const std::string& dir : {a, b}) {
    EXPECT_EQ(std::filesystem::path(dir).parent_path(), std::filesystem::path(tmp.Path()));
    struct stat st {};
    ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
  }
}

}  // namespace
}  // namespace kelvora
