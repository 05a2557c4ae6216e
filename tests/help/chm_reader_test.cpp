#include "qtplatform/chm_reader.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <random>
#include <regex>
#include <set>

#include "manual_file.h"
#include "support/temp_dir.h"

namespace kelvora::testing {
namespace {

TEST(ChmReader, ReadsIndexOutOfTheBuiltManual) {
  REQUIRE_BUILT_MANUAL();
  ChmReader chm;
  ASSERT_TRUE(chm.Open(BuiltManual())) << chm.Error();
  auto index = chm.Read("index.htm");
  ASSERT_TRUE(index.has_value());
  EXPECT_NE(index->find("<title>Kelvora 标签打印程序 使用手册</title>"), std::string::npos);
  // The same object with a leading slash and, as help links are, in another case.
  EXPECT_EQ(chm.Read("/index.htm"), index);
  EXPECT_EQ(chm.Read("/INDEX.HTM"), index);
  EXPECT_FALSE(chm.Read("no-such-page.htm").has_value());

  auto picture = chm.Read("images/main_window.png");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// Every page, picture and style sheet that a page of the manual names is in the file.
TEST(ChmReader, EveryLinkOfTheManualLeadsToAnObject) {
  REQUIRE_BUILT_MANUAL();
  ChmReader chm;
  ASSERT_TRUE(chm.Open(BuiltManual())) << chm.Error();
  const std::regex ref(R"re((?:href|src)="([^"#:]+)(#[^"]*)?")re");
  int pages = 0, links = 0;
  for (const std::string& name : chm.Names()) {
    if (name.size() < 4 || name.substr(name.size() - 4) != ".htm") continue;
    ++pages;
    std::string page = *chm.Read(name);
    for (std::sregex_iterator it(page.begin(), page.end(), ref), end; it != end; ++it) {
      ++links;
      EXPECT_TRUE(chm.Contains((*it)[1].str())) << name << " names " << (*it)[1].str();
    }
  }
  EXPECT_GE(pages, 10);
  EXPECT_GE(links, 50);
}

// Broken copies of the manual, and things that are no manual at all: Open says no (or, where the
// damage missed what chmlib reads, yes), and the test process survives them all.
TEST(ChmReader, DamagedOrMissingFilesAreRefusedWithoutACrash) {
  REQUIRE_BUILT_MANUAL();
  const std::string good = ReadBytes(BuiltManual());
  TempDir dir;
  struct Case {
    std::string name;
    std::string bytes;
    bool mustFail;
  };
  std::vector<Case> cases = {
      {"empty", "", true},
      {"text", "<html><title>not a chm</title></html>", true},
      {"cut to its first bytes", good.substr(0, 100), true},
      {"cut after the headers", good.substr(0, 4096), true},
      {"cut in half", good.substr(0, good.size() / 2), true},
      {"headers zeroed", std::string(512, '\0') + good.substr(512), true},
  };
  // Zeros in the LZX control data make chmlib divide by zero: the reading process dies of it.
  std::string::size_type lzxc = good.find("LZXC");
  ASSERT_NE(lzxc, std::string::npos);
  cases.push_back({"LZX control data zeroed",
                   good.substr(0, lzxc + 4) + std::string(16, '\0') + good.substr(lzxc + 20),
                   true});
  // Bytes changed at random places: chmlib crashes or loops on many of these by itself.
  std::mt19937 random(20240601);
  for (int i = 0; i < 40; ++i) {
    std::string bytes = good;
    for (int k = 0; k < 1 + i % 8; ++k) {
      bytes[random() % bytes.size()] = static_cast<char>(random() & 0xFF);
    }
    cases.push_back({"changed bytes " + std::to_string(i), bytes, false});
  }
  ChmReader::Limits limits;
  limits.timeout = std::chrono::milliseconds(5000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.File("Kelvora.chm");
    WriteBytes(path, c.bytes);
    ChmReader chm;
    bool opened = chm.Open(path, limits);
    if (c.mustFail) {
      EXPECT_FALSE(opened);
    }
    if (!opened) {
      EXPECT_FALSE(chm.Error().empty());
      EXPECT_FALSE(chm.Read("index.htm").has_value());
    }
  }

  ChmReader chm;
  EXPECT_FALSE(chm.Open(dir.File("missing.chm")));
  EXPECT_FALSE(chm.Open(dir.Path()));  // a folder
  // Each reading process has been collected.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(ChmReader, AFileLargerThanTheLimitIsRefused) {
  REQUIRE_BUILT_MANUAL();
  ChmReader::Limits limits;
  limits.maxTotalBytes = 1000;
  ChmReader chm;
  EXPECT_FALSE(chm.Open(BuiltManual(), limits));
  EXPECT_NE(chm.Error().find("too large"), std::string::npos) << chm.Error();
  EXPECT_TRUE(chm.Open(BuiltManual()));  // the same reader opens it under the usual limits
}

}  // namespace
}  // namespace kelvora::testing
