// kelvora-cli as a user runs it: it loads no GUI library, runs the commands that need no drawing
// itself, and hands the command lines that draw to kelvora-cli-qt in the same process. Whichever
// runs a command, it prints and returns what the whole tool (RunCli) does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "run_tool.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::Result;
using testing::RunTool;
using testing::TempDir;

// The program's status and its standard output and error, one after the other as they came.
Result RunProgram(const Args& args, const std::vector<std::string>& env = {}) {
  std::vector<std::string> argv = {"kelvora-cli"};
  argv.insert(argv.end(), args.begin(), args.end());
  testing::Process p(KELVORA_CLI_PATH, argv, env, "/dev/null", true);
  const int status = p.Wait();
  return {status, p.Err(), ""};
}

TEST(LightCli, LoadsNoGuiLibrary) {
  // The dynamic loader lists what it would load, and runs nothing.
  const Result libraries = RunProgram({}, {"LD_TRACE_LOADED_OBJECTS=1"});
  EXPECT_EQ(libraries.out.find("libQt6"), std::string::npos) << libraries.out;
  EXPECT_EQ(libraries.out.find("libcups"), std::string::npos) << libraries.out;
  EXPECT_NE(libraries.out.find("libc.so"), std::string::npos) << libraries.out;
}

TEST(LightCli, EveryCommandLineAsTheWholeTool) {
  TempDir dir;
  testing::WriteBytes(dir.File("p.json"),
                      R"({"printMode":1,"pages":[{"content":"W\\A0103"},{"content":"AB"}]})");
  testing::WriteBytes(dir.File("screen.json"),
                      R"({"printMode":1,"pages":[{"content":"AB","font":"0,Arial,20,b"}]})");
  ASSERT_EQ(RunTool({"build", dir.File("p.json"), "-o", dir.File("p.lab")}).status, 0);
  ASSERT_EQ(RunTool({"build", dir.File("screen.json"), "-o", dir.File("screen.lab")}).status, 0);
  ASSERT_EQ(
      RunTool({"stream", dir.File("p.lab"), "--mode", "graphic", "-o", dir.File("p.bin")}).status,
      0);
  struct Case {
    Args args;
    const char* output;  // a file the command writes, compared as well
  };
  const Case cases[] = {
      {{"expand", "X\\A0105", "--copy", "2"}, nullptr},
      {{"dump", dir.File("p.lab")}, nullptr},
      {{"dump", dir.File("missing.lab")}, nullptr},
      {{"fit", dir.File("p.lab"), "--column", "content", "--text", std::string(60, 'W')}, nullptr},
      {{"fit", dir.File("screen.lab")}, nullptr},  // a screen font: measured with Qt
      {{"decode", dir.File("p.bin")}, nullptr},
      {{"decode", dir.File("p.bin"), "--png-dir", dir.File("png")}, "png/raster_0001.png"},
      {{"export", dir.File("p.lab"), "-o", dir.File("p.txt")}, "p.txt"},
      {{"render", dir.File("p.lab"), "--page", "1-2", "-o", dir.File("r.png")}, "r.png"},
      {{"--lang", "en", "frobnicate"}, nullptr},
      {{"fit", "--help"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const Result whole = RunTool(c.args);
    const std::string file = c.output != nullptr ? testing::ReadBytes(dir.File(c.output)) : "";
    if (c.output != nullptr) std::remove(dir.File(c.output).c_str());
    const Result program = RunProgram(c.args);
    EXPECT_EQ(program.status, whole.status);
    // Both streams, in whichever order they met in the pipe.
    EXPECT_EQ(program.out.size(), whole.out.size() + whole.err.size()) << program.out;
    EXPECT_NE(program.out.find(whole.out), std::string::npos) << program.out;
    EXPECT_NE(program.out.find(whole.err), std::string::npos) << program.out;
    if (c.output != nullptr) {
      EXPECT_EQ(testing::ReadBytes(dir.File(c.output)), file);
    }
  }
}

}  // namespace
}  // namespace kelvora
