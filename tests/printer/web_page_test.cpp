// The printer's web page in a real browser: headless Chromium, in Chinese and in English, opens
// the printing defaults of a printer and takes a picture of it (kept in docs/ for the README).
// The page's title and the loaded media it shows are read from the browser's DOM.
#include <gtest/gtest.h>

#include "printer_server.h"
#include "support/pty_pair.h"

namespace kelvora {
namespace {

// Headless Chromium with a profile of its own, nothing fetched from outside; `extra` is the
// language and what to do. Its standard output (and error).
testing::ToolResult Chromium(const testing::TempDir& dir, const std::string& language,
                             const std::vector<std::string>& extra) {
  const std::string profile = dir.File("chromium-" + language + "-" + std::to_string(extra.size()));
  std::vector<std::string> argv = {"chromium",
                                   "--headless",
                                   "--no-sandbox",
                                   "--disable-gpu",
                                   "--disable-quic",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--user-data-dir=" + profile,
                                   "--lang=" + language,
                                   "--accept-lang=" + language,
                                   "--window-size=1000,820"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  testing::Process p(testing::FindProgram("chromium"), argv, {"HOME=" + dir.Path()}, "/dev/null",
                     true);
  const int status = p.Wait();
  return {status, p.Err()};
}

TEST(MarkerWebPage, ShowsThePrintersMediaInChineseAndEnglish) {
  ASSERT_FALSE(testing::FindProgram("chromium").empty()) << "chromium (Debian chromium) is needed";
  testing::PrinterServer server;
  ASSERT_EQ(server.Problem(), "");
  testing::PtyPair pty;
  ASSERT_EQ(server.AddPrinter("marker", "kelvora:" + pty.SlavePath()), "");
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/marker/printing";

  struct Case {
    const char* language;
    const char* title;
    const char* media;
    const char* pace;
    const char* picture;
  };
  const Case cases[] = {
      {"zh-CN", "<title>打印默认设置 - marker - Kelvora</title>", "6.5毫米，自动长度（套管",
       "每条命令后的等待（毫秒）", "printer_zh.png"},
      {"en-US", "<title>Printing Defaults - marker - Kelvora</title>",
       "6.5 mm, automatic length (Tube", "Pause after each command (ms)", "printer_en.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const testing::ToolResult dom = Chromium(server.Dir(), c.language, {"--dump-dom", url});
    ASSERT_EQ(dom.status, 0) << dom.output;
    EXPECT_NE(dom.output.find(c.title), std::string::npos) << dom.output;
    EXPECT_NE(dom.output.find(c.media), std::string::npos);
    EXPECT_NE(dom.output.find(c.pace), std::string::npos);

    const std::string picture = std::string(KELVORA_SHOT_DIR) + "/" + c.picture;
    std::remove(picture.c_str());
    // The picture once everything the page loads is there (its icons too).
    const testing::ToolResult shot = Chromium(
        server.Dir(), c.language, {"--virtual-time-budget=10000", "--screenshot=" + picture, url});
    ASSERT_EQ(shot.status, 0) << shot.output;
    const std::string png = testing::ReadBytes(picture);
    EXPECT_GT(png.size(), 10000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
}

}  // namespace
}  // namespace kelvora
