#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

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
  }
  // A chain of links that never ends.
  ASSERT_EQ(::symlink("loop2.lab", dir.File("loop1.lab").c_str()), 0);
  ASSERT_EQ(::symlink("loop1.lab", dir.File("loop2.lab").c_str()), 0);
  EXPECT_FALSE(WriteFileAtomically(dir.File("loop1.lab"), "x"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("loop1.lab")));
}

// Runs `body` in a child process (for limits and identities that must not touch the test run);
// its return value is the child's exit status.
int InChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

size_t Entries(const std::string& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(AtomicFile, HardLinksStayOneFile) {
  TempDir dir;
  WriteBytes(dir.File("a.lab"), "old");
  ASSERT_EQ(::link(dir.File("a.lab").c_str(), dir.File("b.lab").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(dir.File("a.lab"), "new bytes"));
  EXPECT_EQ(ReadBytes(dir.File("b.lab")), "new bytes");
  struct stat a {
  }, b{};
  ASSERT_EQ(::stat(dir.File("a.lab").c_str(), &a), 0);
  ASSERT_EQ(::stat(dir.File("b.lab").c_str(), &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino);
  EXPECT_EQ(a.st_nlink, 2u);
  ASSERT_TRUE(WriteFileAtomically(dir.File("b.lab"), "x"));  // shorter: the rest goes
  EXPECT_EQ(ReadBytes(dir.File("a.lab")), "x");
  EXPECT_EQ(Entries(dir.Path()), 2u);  // the safe copy is gone
}

// The old bytes of a file with two names are kept aside on disk, not in memory: a file far larger
// than the memory left saves (under a sanitizer the address space cannot be limited).
TEST(AtomicFile, HardLinkedFileLargerThanTheMemoryLeft) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "address space limits do not mix with sanitizers";
#endif
  TempDir dir;
  constexpr off_t kOld = 48 << 20;
  ASSERT_EQ(::truncate((WriteBytes(dir.File("a.lab"), "x"), dir.File("a.lab")).c_str(), kOld), 0);
  ASSERT_EQ(::link(dir.File("a.lab").c_str(), dir.File("b.lab").c_str()), 0);
  EXPECT_EQ(InChild([&] {
              // 16 MiB more address space than the process has: far less than the old file.
              std::ifstream status("/proc/self/status");
              std::string line;
              rlim_t used = 0;
              while (std::getline(status, line)) {
                if (line.rfind("VmSize:", 0) == 0) used = std::stoull(line.substr(7)) * 1024;
              }
              const rlimit limit{used + (16 << 20), used + (16 << 20)};
              if (used == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) return 2;
              return WriteFileAtomically(dir.File("a.lab"), "new bytes") ? 0 : 1;
            }),
            0);
  EXPECT_EQ(ReadBytes(dir.File("b.lab")), "new bytes");
  EXPECT_EQ(Entries(dir.Path()), 2u);
}

TEST(AtomicFile, FailedRewriteInPlaceGivesTheOldBytesBack) {
  TempDir dir;
  const std::string old(50, 'o');
  WriteBytes(dir.File("a.lab"), old);
  ASSERT_EQ(::link(dir.File("a.lab").c_str(), dir.File("b.lab").c_str()), 0);
  // Files may not grow beyond 100 bytes: the new bytes fail halfway.
  EXPECT_EQ(InChild([&] {
              ::signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{100, 100};
              ::setrlimit(RLIMIT_FSIZE, &limit);
              return WriteFileAtomically(dir.File("a.lab"), std::string(1000, 'n')) ? 1 : 0;
            }),
            0);
  EXPECT_EQ(ReadBytes(dir.File("b.lab")), old);
  EXPECT_EQ(Entries(dir.Path()), 2u);
}

TEST(AtomicFile, LinkToAFileStillToBeMadeGetsIt) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("sub"));
  ASSERT_EQ(::symlink("sub/next.lab", dir.File("first.lab").c_str()), 0);
  ASSERT_EQ(::symlink("target.lab", dir.File("sub/next.lab").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(dir.File("first.lab"), "made"));
  EXPECT_EQ(ReadBytes(dir.File("sub/target.lab")), "made");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("first.lab")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("sub/next.lab")));
}

TEST(AtomicFile, NamesUpToTheSystemLimit) {
  TempDir dir;
  const long max = ::pathconf(dir.Path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(max, 8);
  for (size_t n : {size_t(max) - 8, size_t(max) - 7, size_t(max) - 6, size_t(max)}) {
    const std::string path = dir.File(std::string(n, 'a'));
    ASSERT_TRUE(WriteFileAtomically(path, "first")) << n;
    ASSERT_TRUE(WriteFileAtomically(path, "second")) << n;
    EXPECT_EQ(ReadBytes(path), "second") << n;
  }
  EXPECT_EQ(Entries(dir.Path()), 4u);
}

// A path close to the system's limit (PATH_MAX) opens, so it must save as well: its temporary
// file cannot take the target's name with a suffix.
TEST(AtomicFile, PathsUpToTheSystemLimit) {
  TempDir dir;
  std::string folder = dir.Path();
  while (folder.size() < PATH_MAX - 300) {
    folder += "/" + std::string(200, 'd');
    ASSERT_TRUE(std::filesystem::create_directory(folder));
  }
  for (size_t total : {size_t(PATH_MAX) - 6, size_t(PATH_MAX) - 1}) {
    const std::string path = folder + "/" + std::string(total - folder.size() - 1, 'a');
    ASSERT_EQ(path.size(), total);
    ASSERT_TRUE(WriteFileAtomically(path, "first")) << total;
    ASSERT_TRUE(WriteFileAtomically(path, "second")) << total;
    EXPECT_EQ(ReadBytes(path), "second") << total;
  }
  EXPECT_EQ(Entries(folder), 2u);
}

TEST(AtomicFile, WritableFileInAFolderTheUserMayNotWrite) {
  TempDir dir;
  const std::string folder = dir.File("shared");
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/a.lab";
  WriteBytes(path, "old");
  // As root every folder is writable: the save runs as an ordinary user who owns only the file.
  const bool root = ::geteuid() == 0;
  const uid_t user = root ? 65534 : ::geteuid();
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chown(path.c_str(), user, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  EXPECT_EQ(InChild([&] {
              if (root && (::setgid(65534) != 0 || ::setuid(user) != 0)) return 2;
              if (::access(folder.c_str(), W_OK) == 0) return 3;
              return WriteFileAtomically(path, "new") ? 0 : 1;
            }),
            0);
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(Entries(folder), 1u);
}

}  // namespace
}  // namespace kelvora
