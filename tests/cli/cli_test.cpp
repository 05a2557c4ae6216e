/*
 * Checks the command-line tool end to end by writing JSON into a temporary directory, running
 * `build` to make a label file and `dump` to read it back as JSON. Outputs are compared against
 * exact strings or searched for expected pieces. The exit statuses used are 0 for success, 1 for
 * input or files that cannot be used, and 2 for a command line that cannot be understood. Each
 * test makes its own TempDir, so the files of one test never meet another's.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "cli/commands.h"
#include "run_tool.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

using testing::Result;
using testing::RunTool;

// Build renumbers the pages, so "9" comes back as "1". It fills every setting the input leaves
// out, so the empty page gets frame 无, repeat 1 and empty content. The backslash in the content
// survives unexpanded, and dump escapes it again.
TEST(Cli, BuildThenDumpRoundTrips) {
  TempDir dir;
  WriteBytes(dir.File("in.json"),
             R"({"material":2,"diameter":1,"printMode":0,"pages":[
                 {"number":"9","content":"标签\\A01","frame":"方框","repeat":3},
                 {}]})");
  // ASSERT, so that dump never runs on a file that was not written.
  Result b = RunTool({"build", dir.File("in.json"), "-o", dir.File("out.lab")});
  ASSERT_EQ(b.status, 0) << b.err;

  Result d = RunTool({"dump", dir.File("out.lab")});
  EXPECT_EQ(d.status, 0);
  // The whole output is compared, trailing newline included, so any change in key order or
  // defaults shows here.
  EXPECT_EQ(d.out,
            "{\"material\":2,\"diameter\":1,\"diameterTenths\":90,\"printMode\":0,\"pages\":["
            "{\"number\":\"1\",\"content\":\"标签\\\\A01\",\"font\":\"0,Arial,8,b,3mm全\","
            "\"rows\":\"1\",\"direction\":\"水平/水平\",\"frame\":\"方框\",\"spacing\":\"窄\","
            "\"length\":\"自动\",\"repeat\":\"3\"},"
            "{\"number\":\"2\",\"content\":\"\",\"font\":\"0,Arial,8,b,3mm全\","
            "\"rows\":\"1\",\"direction\":\"水平/水平\",\"frame\":\"无\",\"spacing\":\"窄\","
            "\"length\":\"自动\",\"repeat\":\"1\"}]}\n");
}

TEST(Cli, MissingSettingsTakeStartValues) {
  TempDir dir;
  WriteBytes(dir.File("in.json"), R"({"pages":[{"content":"x"}]})");
  ASSERT_EQ(RunTool({"build", dir.File("in.json"), "-o", dir.File("o.lab")}).status, 0);
  Result d = RunTool({"dump", dir.File("o.lab")});
  // 70 is exactly the length of the expected prefix, so only the document settings are compared
  // and not the pages.
  EXPECT_EQ(d.out.substr(0, 70),
            "{\"material\":0,\"diameter\":5,\"diameterTenths\":65,\"printMode\":1,\"pages\":[");
}

// JSON read by a reader of its own: the cases Qt's parser settled before read the same way, a
// content longer than a page holds is cut with the program's message, and bad input names what
// is wrong.
TEST(Cli, BuildReadsJsonAsBefore) {
  TempDir dir;
  struct Case {
    const char* json;
    int status;
    const char* content;  // of the first page (UTF-8), when built
    const char* err;      // what standard error says (empty: nothing)
  };
  // This is 1023 'a' followed by one three-byte UTF-8 character. The build cuts before that
  // character, still exits 0 and prints the message on standard error.
  const std::string longContent =
      "{\"pages\":[{\"content\":\"" + std::string(1023, 'a') + "线\"}]}";
  const Case cases[] = {
      {R"( {"material":1.5,"x":[{"y":null},true],"pages":[{"content":"\u7ebf\ud83d\ude00\ud800","repeat":2.5}]} )",
       0, "线??", ""},
      {R"({"pages":[{"content":"A"}],"pages":[{"content":"B"}]})", 0, "B", ""},
      {longContent.c_str(), 0, nullptr, "页面数据长度超过打印机限定长度，丢掉多出部分！"},
      {R"({"pages":[{"content":true}]})", 1, nullptr, "JSON error: page 1 \"content\" must be"},
      {R"({"printMode":"1"})", 1, nullptr, "JSON error: \"printMode\" must be a number"},
      {R"({"pages":{}})", 1, nullptr, "JSON error: \"pages\" must be an array"},
      {R"([1])", 1, nullptr, "JSON error: the top level must be an object"},
      {R"({} x)", 1, nullptr, "JSON error: garbage at the end"},
      {"{\"pages\":[{\"content\":\"\xff\"}]}", 1, nullptr, "JSON error: invalid UTF-8"},
      {"{\"pages\":[{\"content\":\"a\nb\"}]}", 1, nullptr, "JSON error: control character"},
      {R"({"pages":[1e999]})", 1, nullptr, "JSON error: "},
  };
  for (const Case& c : cases) {
    WriteBytes(dir.File("in.json"), c.json);
    // The old output is removed first, so that a case's dump can only read the file that case
    // built.
    std::remove(dir.File("out.lab").c_str());
    Result b = RunTool({"build", dir.File("in.json"), "-o", dir.File("out.lab")});
    EXPECT_EQ(b.status, c.status) << c.json << "\n" << b.err;
    // An empty expectation means standard error must be wholly empty. Otherwise the expected text
    // only has to appear somewhere in it.
    if (*c.err == '\0') {
      EXPECT_EQ(b.err, "") << c.json;
    } else {
      EXPECT_NE(b.err.find(c.err), std::string::npos) << c.json << "\n" << b.err;
    }
    if (c.status != 0) continue;
    Result d = RunTool({"dump", dir.File("out.lab")});
    // A null content stands for the long case, whose page keeps just the 1023 'a'.
    const std::string content = c.content != nullptr ? c.content : std::string(1023, 'a');
    // The closing quote is part of the search, so a content that kept the cut character would not
    // match.
    EXPECT_NE(d.out.find("\"content\":\"" + content + "\""), std::string::npos) << d.out;
  }
}

TEST(Cli, Failures) {
  TempDir dir;
  WriteBytes(dir.File("bad.lab"), "not a label file at all");
  WriteBytes(dir.File("bad.json"), "{\"pages\": [1]}");
  WriteBytes(dir.File("broken.json"), "{");
  WriteBytes(dir.File("ok.json"), "{}");

  // Even an unreadable label file still makes dump print a document with an empty page list, along
  // with its two lines of errors.
  Result d = RunTool({"dump", dir.File("bad.lab")});
  EXPECT_EQ(d.status, 1);
  EXPECT_EQ(d.err, "标签文件标识不对。\n错误格式的标签文件。\n");
  EXPECT_NE(d.out.find("\"pages\":[]"), std::string::npos);

  for (const char* json : {"bad.json", "broken.json"}) {
    Result b = RunTool({"build", dir.File(json), "-o", dir.File("x.lab")});
    EXPECT_EQ(b.status, 1) << json;
    EXPECT_NE(b.err.find("JSON error"), std::string::npos) << b.err;
    // A failed build leaves no bytes at the output path.
    EXPECT_TRUE(ReadBytes(dir.File("x.lab")).empty());
  }
  // The parent directory does not exist, so the output file cannot be opened.
  Result w = RunTool({"build", dir.File("ok.json"), "-o", dir.File("no/dir/x.lab")});
  EXPECT_EQ(w.status, 1);
  EXPECT_EQ(w.err, "打开标签文件时出错！\n请查看该文件是否正在被使用。\n");

  // A document without pages is written (the header alone) and dumps with status 1.
  ASSERT_EQ(RunTool({"build", dir.File("ok.json"), "-o", dir.File("empty.lab")}).status, 0);
  EXPECT_EQ(RunTool({"dump", dir.File("empty.lab")}).status, 1);

  // An unknown command and a build without -o both give 2, which keeps usage errors apart from
  // failures (1).
  EXPECT_EQ(RunTool({"frobnicate"}).status, 2);
  EXPECT_EQ(RunTool({"build", "only-input.json"}).status, 2);
}

TEST(Cli, Help) {
  Result h = RunTool({"--help"});
  EXPECT_EQ(h.status, 0);
  EXPECT_NE(h.out.find("kelvora-cli dump FILE.lab"), std::string::npos);
  // The help of one command is printed on standard output and exits 0, the same as the top-level
  // help.
  Result hd = RunTool({"build", "--help"});
  EXPECT_EQ(hd.status, 0);
  EXPECT_NE(hd.out.find("usage: kelvora-cli build FILE.json -o OUT.lab"), std::string::npos);
}

}  // namespace
}  // namespace kelvora
