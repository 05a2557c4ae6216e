// The tool's language: the locale, the profile's Settings/Language, and --lang over both.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>

#include "child_process.h"
#include "cli/run_tool.h"
#include "support/scoped_language.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::Child;
using testing::RunTool;
using testing::TempDir;

constexpr char kReadErrorZh[] = "打开标签文件时出错。\n请查看该文件是否正在被使用。";
constexpr char kReadErrorEn[] = "Cannot open the label file.\nCheck whether it is being used.";

// The in-process language starts as Chinese, so finding the English text can only come from --lang
// en.
TEST(LanguageCli, LangChoosesTheLanguageOfTheMessages) {
  ScopedLanguage restore(Language::Chinese);
  TempDir dir;
  const std::string missing = dir.File("missing.lab");

  // Status 1 means the command line was accepted but the label file could not be read; a bad
  // command line gives 2 below.
  auto r = RunTool({"--lang", "en", "dump", missing});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(kReadErrorEn), std::string::npos) << r.err;

  // --lang is also taken after the command and its operand, and in the --lang=value form.
  r = RunTool({"dump", missing, "--lang=zh_CN"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(kReadErrorZh), std::string::npos) << r.err;

  // A name the tool does not know, or none, is a bad command line.
  for (const Args& args :
       {Args{"--lang", "fr", "dump", missing}, Args{"dump", missing, "--lang"}}) {
    // An unknown name such as fr and a --lang with no value both give status 2. The message lists
    // the accepted names. args[1] is fr or the missing file's path, which tells which case failed.
    r = RunTool(args);
    EXPECT_EQ(r.status, 2) << args[1];
    EXPECT_NE(r.err.find("zh_CN or en"), std::string::npos) << r.err;
  }
  EXPECT_NE(RunTool({"--help"}).out.find("--lang zh_CN|en"), std::string::npos);
}

// Sets an environment variable for one test; nullptr unsets it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because a later setenv may overwrite the storage getenv returned. An
    // empty optional then means the variable was unset, not that it was empty.
    if (const char* old = std::getenv(name)) before_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(before_ ? before_->c_str() : nullptr); }

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      ::setenv(name_, value, 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the caller's string must outlive the object.
  const char* name_;
  std::optional<std::string> before_;
};

TEST(LanguageCli, TheLocaleAndTheProfileChooseForTheProgram) {
  TempDir dir;
  const std::string missing = dir.File("missing.lab");
  const std::string profile = dir.File("Kelvora.ini");
  // The tool runs as a child process so that it reads the locale and the profile at start-up. With
  // LC_ALL and LC_MESSAGES unset, LANG=en_US.UTF-8 decides.
  ScopedEnv profilePath("KELVORA_PROFILE", profile.c_str());
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", nullptr);
  ScopedEnv lang("LANG", "en_US.UTF-8");
  struct Case {
    const char* profile;
    Args args;
    const char* expected;
  };
  // The empty profile leaves the locale in charge, which gives English. The profile's zh_CN
  // overrides the locale, and --lang en overrides the profile.
  const Case cases[] = {
      {"", {}, kReadErrorEn},
      {"[Settings]\nLanguage=zh_CN\n", {}, kReadErrorZh},
      {"[Settings]\nLanguage=zh_CN\n", {"--lang", "en"}, kReadErrorEn},
  };
  for (const Case& c : cases) {
    // The profile is rewritten before each child starts, so no case sees the previous one's
    // settings.
    testing::WriteBytes(profile, c.profile);
    Args argv = {KELVORA_CLI_PATH};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.insert(argv.end(), {"dump", missing});
    Child tool(argv, true);
    ASSERT_TRUE(tool.Started());
    // ReadUntil waits up to 20 seconds for the expected text to appear in the child's output.
    EXPECT_TRUE(tool.ReadUntil(c.expected, 20s)) << c.profile << tool.output;
    EXPECT_EQ(tool.Wait(), 1);
  }
}

}  // namespace
}  // namespace kelvora
