// The web page's texts as PAPPL reads its strings files: every line a "KEY" = "TEXT"; pair (its
// reader stops at the first line it does not understand), and the marker's keys in both
// languages.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "printer/marker_driver.h"
#include "printer/marker_media.h"
#include "printer/web_strings.h"

namespace kelvora {
namespace {

std::map<std::string, std::string> Parse(const std::string& data) {
  std::map<std::string, std::string> pairs;
  const std::regex line(R"re(^"((?:[^"\\]|\\.)*)" = "((?:[^"\\]|\\.)*)";$)re");
  std::istringstream in(data);
  int number = 0;
  for (std::string l; std::getline(in, l);) {
    ++number;
    std::smatch m;
    EXPECT_TRUE(std::regex_match(l, m, line)) << "line " << number << ": " << l;
    EXPECT_TRUE(pairs.emplace(m[1], m[2]).second) << "twice: " << m[1];
  }
  return pairs;
}

TEST(WebStrings, BothLanguagesReadWholeWithTheMarkersKeys) {
  for (Language language : {Language::Chinese, Language::English}) {
    const auto pairs = Parse(WebStrings(language));
    for (const char* key : {ATTR_MODE, ATTR_CLEAR, ATTR_REPLACE_FONT, ATTR_DATA_ONLY,
                            ATTR_SLEEP_TIME, ATTR_HANDSHAKE, "media-type.kelvora-tube",
                            "printer-state-reasons.media-empty", "kelvora-replace-font.6mm-full"}) {
      EXPECT_EQ(pairs.count(key), 1u) << key;
    }
    for (const std::string& size : MarkerMediaNames()) {
      if (size.rfind("custom_", 0) != 0) {
        EXPECT_EQ(pairs.count("media." + size), 1u) << size;
      }
    }
  }
  const auto zh = Parse(WebStrings(Language::Chinese));
  EXPECT_EQ(zh.at("Printers"), "打印机");
  EXPECT_EQ(zh.at("media-type.kelvora-tube"), "套管");
  EXPECT_EQ(zh.at("printer-state-reasons.other"), "打印异常,请查看连接是否正常!");
  EXPECT_EQ(Parse(WebStrings(Language::English)).at("media-type.kelvora-heat-shrink-tube"),
            "Heat-Shrink Tube");
}

}  // namespace
}  // namespace kelvora
