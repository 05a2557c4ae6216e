/*
 * Runs the expand, fit and import commands in process through RunCli and compares their exact
 * one-line JSON output. Success returns 0, an unreadable label file returns 1 and a bad command
 * line returns 2. For fit, a label file is first built with the build command from a JSON project
 * in a temporary directory. Messages appear in Chinese unless a language is chosen.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "run_tool.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::TempDir;
using testing::WriteBytes;

using Out = testing::Result;
Out Cli(const Args& args) { return testing::RunTool(args); }

TEST(CliExpand, RowsCopiesAndModes) {
  struct Case {
    Args args;
    std::string want;
  };
  // The tool expands the same text differently with --copy 3 and with --measuring. --raw leaves
  // the text unexpanded with count 0. An unrecognised \V value comes out as the UTF-8 replacement
  // character U+FFFD.
  const Case cases[] = {
      {{"expand", "ABC\\A00110", "--copy", "3"}, R"({"row1":"ABC4","row2":"","count":10})"},
      {{"expand", "ABC\\A00110", "--measuring"}, R"({"row1":"ABC 1","row2":"","count":10})"},
      {{"expand", "标签\\n\\WaZ", "--rows", "2", "--copy", "2", "--mode", "graphic"},
       R"({"row1":"标签","row2":"c","count":26})"},
      {{"expand", "A\\nB\\A00105", "--rows", "2", "--raw"},
       R"({"row1":"A","row2":"B\\A00105","count":0})"},
      {{"expand", "\\V41\\V80"}, "{\"row1\":\"A\xEF\xBF\xBD\",\"row2\":\"\",\"count\":0}"},
  };
  for (const auto& c : cases) {
    Out o = Cli(c.args);
    EXPECT_EQ(o.status, 0);
    // Each result is the JSON followed by one newline; args[1] names the failing text.
    EXPECT_EQ(o.out, c.want + "\n") << c.args[1];
  }
  Out bad = Cli({"expand", "A", "--rows", "3"});
  // Three rows are refused, with the message on the error stream.
  EXPECT_EQ(bad.err, "行数错误，无法显示。\n");
  EXPECT_EQ(Cli({"expand", "A", "--mode", "colour"}).status, 2);
  EXPECT_EQ(Cli({"expand"}).status, 2);
}

TEST(CliFit, ProposalsPerColumn) {
  TempDir dir;
  // The file has three pages: "AB", 60 X's, and an empty content.
  WriteBytes(dir.File("p.json"), R"({"pages":[{"content":"AB"},{"content":")" +
                                     std::string(60, 'X') + R"("},{"content":""}]})");
  ASSERT_EQ(Cli({"build", dir.File("p.json"), "-o", dir.File("p.lab")}).status, 0);

  Out own = Cli({"fit", dir.File("p.lab")});
  // Without --column, each page's stored content is checked. The 60 X's do not fit, and "cut"
  // holds the 48 that do.
  EXPECT_EQ(own.out, R"({"pages":[{"number":"1","fits":true},{"number":"2","fits":false,"cut":")" +
                         std::string(48, 'X') +
                         R"("},{"number":"3","fits":true}]})"
                         "\n");
  // A proposed font is tried on every page. Page 2 still fails, but no "cut" is given.
  Out font = Cli({"fit", dir.File("p.lab"), "--column", "font", "--text", "0,Arial,16,b,6mm全"});
  EXPECT_EQ(font.out, R"({"pages":[{"number":"1","fits":true},{"number":"2","fits":false},)"
                      R"({"number":"3","fits":true}]})"
                      "\n");
  Out rows = Cli({"fit", dir.File("p.lab"), "--column", "rows", "--text", "2"});
  EXPECT_EQ(rows.out.find("\"cut\""), std::string::npos);

  // An unknown column and a column with no --text are both bad command lines.
  EXPECT_EQ(Cli({"fit", dir.File("p.lab"), "--column", "colour", "--text", "x"}).status, 2);
  EXPECT_EQ(Cli({"fit", dir.File("p.lab"), "--column", "rows"}).status, 2);
  Out missing = Cli({"fit", dir.File("missing.lab")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "打开标签文件时出错。\n请查看该文件是否正在被使用。\n");

  // The proposed content is what is checked, also for the page whose stored content is empty.
  Out proposed =
      Cli({"fit", dir.File("p.lab"), "--column", "content", "--text", std::string(60, 'Y')});
  // The proposed text replaces every page's content, including the empty page 3, so each page gets
  // the same cut of 48 Y's.
  const std::string cut = R"(,"fits":false,"cut":")" + std::string(48, 'Y') + "\"}";
  EXPECT_EQ(proposed.out, R"({"pages":[{"number":"1")" + cut + R"(,{"number":"2")" + cut +
                              R"(,{"number":"3")" + cut + "]}\n");
}

TEST(Cli, DoubleDashEndsTheOptions) {
  // After "--", "-A1" is text rather than an option.
  EXPECT_EQ(Cli({"expand", "--", "-A1"}).out, R"({"row1":"-A1","row2":"","count":0})"
                                              "\n");
  EXPECT_EQ(Cli({"expand", "--copy", "2", "--", "--help"}).out,
            R"({"row1":"--help","row2":"","count":0})"
            "\n");
  // After "--", "--copy" is a second text, which is refused.
  EXPECT_EQ(Cli({"expand", "--", "-A1", "--copy"}).status, 2);  // two texts
  Out unknown = Cli({"expand", "-A1"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown option -A1"), std::string::npos);

  TempDir dir;
  // Running in the temporary directory makes the relative o.lab and -a.txt resolve there.
  testing::ScopedWorkingDir cwd(dir.Path());
  WriteBytes(dir.File("-a.txt"), "X\r\n");
  Out import = Cli({"import", "-o", "o.lab", "--", "-a.txt"});
  EXPECT_EQ(import.status, 0) << import.err;
  // Without "--", -a.txt is read as an unknown option.
  EXPECT_EQ(Cli({"import", "-o", "o.lab", "-a.txt"}).status, 2);
}

}  // namespace
}  // namespace kelvora
