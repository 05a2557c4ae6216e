#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(AtomicFile, ReplacesContentAndKeepsMode) {
  TempDir dir;
  const std::string path = dir.File("a.lab");
  WriteBytes(path, "old");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(path, "new bytes"));
  EXPECT_EQ(ReadBytes(path), "new bytes");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(AtomicFile, FollowsLinks) {
  TempDir dir;
  WriteBytes(dir.File("real.lab"), "old");
  ASSERT_EQ(::symlink("real.lab", dir.File("link.lab").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(dir.File("link.lab"), "new"));
  EXPECT_EQ(ReadBytes(dir.File("real.lab")), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.lab")));
}

TEST(AtomicFile, FailureLeavesOldFile) {
  TempDir dir;
  // A folder in the way, a missing folder, a full device.
  std::filesystem::create_directory(dir.File("folder.lab"));
  EXPECT_FALSE(WriteFileAtomically(dir.File("folder.lab"), "x"));
  EXPECT_FALSE(WriteFileAtomically(dir.File("missing/a.lab"), "x"));
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(WriteFileAtomically("/dev/full", "x"));
  }
  if (::geteuid() != 0) {
    // A read-only file in a writable folder is not replaced.
    WriteBytes(dir.File("readonly.lab"), "old");
    ::chmod(dir.File("readonly.lab").c_str(), 0444);
    EXPECT_FALSE(WriteFileAtomically(dir.File("readonly.lab"), "new"));
    EXPECT_EQ(ReadBytes(dir.File("readonly.lab")), "old");

    WriteBytes(dir.File("kept.lab"), "old");
    ::chmod(dir.Path().c_str(), 0500);
    EXPECT_FALSE(WriteFileAtomically(dir.File("kept.lab"), "new"));
    ::chmod(dir.Path().c_str(), 0700);
    EXPECT_EQ(ReadBytes(dir.File("kept.lab")), "old");
  }
}

}  // namespace
}  // namespace kelvora
