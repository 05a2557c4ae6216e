#include <gtest/gtest.h>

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

TEST(Cli, BuildThenDumpRoundTrips) {
  TempDir dir;
  WriteBytes(dir.File("in.json"),
             R"({"material":2,"diameter":1,"printMode":0,"pages":[
                 {"number":"9","content":"标签\\A01","frame":"方框","repeat":3},
                 {}]})");
  Result b = RunTool({"build", dir.File("in.json"), "-o", dir.File("out.lab")});
  ASSERT_EQ(b.status, 0) << b.err;

  Result d = RunTool({"dump", dir.File("out.lab")});
  EXPECT_EQ(d.status, 0);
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
  EXPECT_EQ(d.out.substr(0, 70),
            "{\"material\":0,\"diameter\":5,\"diameterTenths\":65,\"printMode\":1,\"pages\":[");
}

TEST(Cli, Failures) {
  TempDir dir;
  WriteBytes(dir.File("bad.lab"), "not a label file at all");
  WriteBytes(dir.File("bad.json"), "{\"pages\": [1]}");
  WriteBytes(dir.File("broken.json"), "{");
  WriteBytes(dir.File("ok.json"), "{}");

  Result d = RunTool({"dump", dir.File("bad.lab")});
  EXPECT_EQ(d.status, 1);
  EXPECT_EQ(d.err, "标签文件标识不对。\n错误格式的标签文件。\n");
  EXPECT_NE(d.out.find("\"pages\":[]"), std::string::npos);

  for (const char* json : {"bad.json", "broken.json"}) {
    Result b = RunTool({"build", dir.File(json), "-o", dir.File("x.lab")});
    EXPECT_EQ(b.status, 1) << json;
    EXPECT_NE(b.err.find("JSON error"), std::string::npos) << b.err;
    EXPECT_TRUE(ReadBytes(dir.File("x.lab")).empty());
  }
  Result w = RunTool({"build", dir.File("ok.json"), "-o", dir.File("no/dir/x.lab")});
  EXPECT_EQ(w.status, 1);
  EXPECT_EQ(w.err, "打开标签文件时出错！\n请查看该文件是否正在被使用。\n");

  // A document without pages is written (the header alone) and dumps with status 1.
  ASSERT_EQ(RunTool({"build", dir.File("ok.json"), "-o", dir.File("empty.lab")}).status, 0);
  EXPECT_EQ(RunTool({"dump", dir.File("empty.lab")}).status, 1);

  EXPECT_EQ(RunTool({"frobnicate"}).status, 2);
  EXPECT_EQ(RunTool({"build", "only-input.json"}).status, 2);
}

TEST(Cli, Help) {
  Result h = RunTool({"--help"});
  EXPECT_EQ(h.status, 0);
  EXPECT_NE(h.out.find("kelvora-cli dump FILE.lab"), std::string::npos);
  Result hd = RunTool({"build", "--help"});
  EXPECT_EQ(hd.status, 0);
  EXPECT_NE(hd.out.find("usage: kelvora-cli build FILE.json -o OUT.lab"), std::string::npos);
}

}  // namespace
}  // namespace kelvora
