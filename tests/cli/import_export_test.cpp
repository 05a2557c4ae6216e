/*
 * Drives the built tool's import and export subcommands end to end with RunTool, then checks exit
 * status, standard output, standard error and the files left behind. The CliExchange fixture gives
 * each test its own temporary folder. Doc builds a project file from JSON with the build
 * subcommand, Text writes raw bytes as an import source, and Dump reads a project back through the
 * dump subcommand so that assertions compare its JSON text. The tests expect status 0 on success,
 * 1 when a file or its content fails and 2 for a bad command line, and every failing case must
 * also leave no output file.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "run_tool.h"
#include "platform/gbk.h"
#include "support/temp_dir.h"

namespace kelvora {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

using testing::Result;
using testing::RunTool;

class CliExchange : public ::testing::Test {
 protected:
  // A label project file with material 2 and pages of the given contents.
  std::string Doc(const char* name, const std::string& pagesJson) {
    // Every call rewrites the same doc.json with fixed settings (material 2, diameter 1, printMode
    // 0), so only the pages differ from one document to the next.
    WriteBytes(dir.File("doc.json"),
               R"({"material":2,"diameter":1,"printMode":0,"pages":)" + pagesJson + "}");
    // A failed build is only an EXPECT, so the path is still returned and the command that uses it
    // fails next.
    Result b = RunTool({"build", dir.File("doc.json"), "-o", dir.File(name)});
    EXPECT_EQ(b.status, 0) << b.err;
    return dir.File(name);
  }
  // The bytes are written unchanged, so each test controls its own line endings and tabs.
  std::string Text(const char* name, const std::string& bytes) {
    WriteBytes(dir.File(name), bytes);
    return dir.File(name);
  }
  // Only standard output is kept, so a dump that fails yields an empty string and the comparison
  // that follows fails.
  std::string Dump(const std::string& path) { return RunTool({"dump", path}).out; }

  TempDir dir;
};

TEST_F(CliExchange, ImportIntoEmptyDocument) {
  // A tab inside the first line and \r\n between the lines give two pages, and the tab shows as a
  // space in the dump. A new document takes the tool's default settings, not the settings of Doc.
  Result r = RunTool({"import", Text("in.txt", "标签\tA\r\nB"), "-o", dir.File("out.lab")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "导入完毕！共导入2个页面数据。\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Dump(dir.File("out.lab")),
            "{\"material\":0,\"diameter\":5,\"diameterTenths\":65,\"printMode\":1,\"pages\":["
            "{\"number\":\"1\",\"content\":\"标签 A\",\"font\":\"0,Arial,8,b,3mm全\","
            "\"rows\":\"1\",\"direction\":\"水平/水平\",\"frame\":\"无\",\"spacing\":\"窄\","
            "\"length\":\"自动\",\"repeat\":\"1\"},"
            "{\"number\":\"2\",\"content\":\"B\",\"font\":\"0,Arial,8,b,3mm全\","
            "\"rows\":\"1\",\"direction\":\"水平/水平\",\"frame\":\"无\",\"spacing\":\"窄\","
            "\"length\":\"自动\",\"repeat\":\"1\"}]}\n");
}

TEST_F(CliExchange, ImportIntoDocumentAfterPage) {
  // Pages p1 and p2 take X and Y after page 1, after page 2, and with no --after at all; the third
  // case shows that this appends them at the end.
  const std::string doc = Doc("doc.lab", R"([{"content":"p1"},{"content":"p2"}])");
  const std::string text = Text("in.txt", "X\r\nY");
  struct Case {
    Args extra;
    std::vector<std::string> contents;
  };
  const Case cases[] = {
      {{"--after", "1"}, {"p1", "X", "Y", "p2"}},
      {{"--after", "2"}, {"p1", "p2", "X", "Y"}},
      {{}, {"p1", "p2", "X", "Y"}},
  };
  for (const Case& c : cases) {
    Args args = {"import", text, "--into", doc, "-o", dir.File("out.lab")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    Result r = RunTool(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "导入完毕！共导入2个页面数据。\n");
    const std::string dump = Dump(dir.File("out.lab"));
    // With --into, the output keeps the target document's settings, including the diameterTenths
    // that the tool derives.
    const std::string settings =
        "{\"material\":2,\"diameter\":1,\"diameterTenths\":90,\"printMode\":0,";
    EXPECT_EQ(dump.substr(0, settings.size()), settings);
    std::vector<std::string> contents;
    const std::string key = "\"content\":\"";
    // Each content value is cut at the next quote, which works only because none of these contents
    // holds a quote or a backslash.
    for (size_t at = dump.find(key); at != std::string::npos; at = dump.find(key, at + 1)) {
      contents.push_back(
          dump.substr(at + key.size(), dump.find('"', at + key.size()) - at - key.size()));
    }
    EXPECT_EQ(contents, c.contents);
  }
}

TEST_F(CliExchange, ImportOfLabelProjectFileByName) {
  // The upper-case .LAB name alone makes import read the source as a project file. Its page format
  // (frame, repeat) comes across, but its settings do not.
  const std::string src = Doc("SRC.LAB", R"([{"content":"boxed","frame":"方框","repeat":4}])");
  Result r = RunTool({"import", src, "-o", dir.File("out.lab")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string dump = Dump(dir.File("out.lab"));
  EXPECT_NE(dump.find("\"content\":\"boxed\""), std::string::npos);
  EXPECT_NE(dump.find("\"frame\":\"方框\""), std::string::npos);
  EXPECT_NE(dump.find("\"repeat\":\"4\""), std::string::npos);
  EXPECT_NE(dump.find("\"material\":0"), std::string::npos);  // the file's settings stay out
}

TEST_F(CliExchange, ImportFailures) {
  const std::string doc = Doc("doc.lab", R"([{"content":"p1"}])");
  const std::string text = Text("in.txt", "X");
  struct Case {
    Args args;
    int status;
    std::string err;  // the start of standard error
  };
  // empty.txt holds only line breaks, so it yields no page, and bad.lab has the project extension
  // without its marker. The two status-2 cases are --after past the last page and --after without
  // --into.
  const Case cases[] = {
      {{"import", dir.File("missing.txt"), "-o", dir.File("out.lab")},
       1,
       "打开导入文件时出错。\n请查看该文件是否正在被使用。\n"},
      {{"import", Text("empty.txt", "\r\n\r\n"), "-o", dir.File("out.lab")},
       1,
       dir.File("empty.txt") + ": no page to import\n"},
      {{"import", Text("bad.lab", "text"), "-o", dir.File("out.lab")},
       1,
       "标签文件标识不对。\n错误格式的标签文件。\n"},
      {{"import", text, "--into", dir.File("bad.lab"), "-o", dir.File("out.lab")},
       1,
       "标签文件标识不对。\n错误格式的标签文件。\n"},
      {{"import", text, "--into", doc, "--after", "2", "-o", dir.File("out.lab")},
       2,
       "kelvora-cli import: --after 2: the document has no such page (1 pages)\n"},
      {{"import", text, "--after", "1", "-o", dir.File("out.lab")}, 2, "kelvora-cli import"},
      {{"import", text}, 2, "usage: kelvora-cli import"},
  };
  for (const Case& c : cases) {
    Result r = RunTool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    // Only the first c.err.size() bytes of standard error are compared.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args[1];
    EXPECT_EQ(r.out, "");
    // This is checked after every case, so the first case that writes out.lab is the one reported.
    EXPECT_TRUE(ReadBytes(dir.File("out.lab")).empty()) << "nothing written: " << c.args[1];
  }
}

TEST_F(CliExchange, Export) {
  // There is one exported line per page, each ending in \r\n and converted to GBK, so the empty
  // second page becomes a bare \r\n.
  const std::string doc = Doc("doc.lab", R"([{"content":"A"},{"content":""},{"content":"标签"}])");
  Result all = RunTool({"export", doc, "-o", dir.File("all.txt")});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, "导出完毕！共导出3个页面数据。\n");
  EXPECT_EQ(ReadBytes(dir.File("all.txt")), "A\r\n\r\n" + Utf8ToGbk("标签") + "\r\n");

  // The output follows page order, not the order of the list: 3,1 still writes A first.
  Result some = RunTool({"export", doc, "--selected", "3,1", "-o", dir.File("some.txt")});
  ASSERT_EQ(some.status, 0) << some.err;
  EXPECT_EQ(some.out, "导出完毕！共导出2个页面数据。\n");
  EXPECT_EQ(ReadBytes(dir.File("some.txt")), "A\r\n" + Utf8ToGbk("标签") + "\r\n");

  // And back: the exported lines are the pages again.
  Result back = RunTool({"import", dir.File("all.txt"), "-o", dir.File("back.lab")});
  // Only 2 pages come back from all.txt, because the empty line does not become a page.
  EXPECT_EQ(back.out, "导入完毕！共导入2个页面数据。\n");
}

TEST_F(CliExchange, ExportFailures) {
  const std::string doc = Doc("doc.lab", R"([{"content":"A"},{"content":"B"}])");
  // 0 and 3 lie outside the two pages, and the other lists are malformed (an empty item, a letter,
  // a trailing comma, nothing at all). Each must give status 2 and name --selected.
  for (const char* list : {"0", "3", "1,,2", "x", "1,", ""}) {
    Result r = RunTool({"export", doc, "--selected", list, "-o", dir.File("o.txt")});
    EXPECT_EQ(r.status, 2) << list;
    EXPECT_NE(r.err.find("--selected"), std::string::npos) << list;
  }
  EXPECT_TRUE(ReadBytes(dir.File("o.txt")).empty());

  Result missing = RunTool({"export", dir.File("nope.lab"), "-o", dir.File("o.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "打开标签文件时出错。\n请查看该文件是否正在被使用。\n");

  // The folder does not exist, so the export file cannot be opened; this gives status 1 and
  // nothing on standard output.
  Result unwritable = RunTool({"export", doc, "-o", dir.File("no/dir/o.txt")});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err, "打开导出文件时出错！\n请查看该文件是否正在被使用。\n");
  EXPECT_EQ(unwritable.out, "");

  // Without -o, export is a usage error.
  EXPECT_EQ(RunTool({"export", doc}).status, 2);
}

TEST_F(CliExchange, Help) {
  Result h = RunTool({"--help"});
  EXPECT_NE(h.out.find("kelvora-cli import FILE [--into DOC.lab] [--after N] -o OUT.lab"),
            std::string::npos);
  EXPECT_NE(h.out.find("kelvora-cli export DOC.lab [--selected 1,3,...] -o OUT.txt"),
            std::string::npos);
  // import --help is a request for help, not a bad command line, so it exits 0.
  EXPECT_EQ(RunTool({"import", "--help"}).status, 0);
}

}  // namespace
}  // namespace kelvora
