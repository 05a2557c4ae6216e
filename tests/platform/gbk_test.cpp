#include "platform/gbk.h"

#include <gtest/gtest.h>

#include "document/vocabulary.h"

namespace kelvora {
namespace {

struct VocabularyWord {
  const char* gbk;
  const char* utf8;
};

TEST(Gbk, EveryVocabularyWordRoundTrips) {
  const VocabularyWord words[] = {
      {gbk::DIR_HORZ_HORZ, "水平/水平"},       {gbk::DIR_VERT_VERT, "垂直/垂直"},
      {gbk::DIR_VERT_HORZ, "垂直/水平"},       {gbk::FRAME_NONE_TEXT, "无"},
      {gbk::FRAME_BOX_TEXT, "方框"},           {gbk::FRAME_ROUND_TEXT, "圆框"},
      {gbk::FRAME_POINTED_TEXT, "尖框"},       {gbk::FRAME_LEFT_POINTED_TEXT, "左尖框"},
      {gbk::FRAME_RIGHT_POINTED_TEXT, "右尖框"}, {gbk::SPACING_NARROW_TEXT, "窄"},
      {gbk::SPACING_MEDIUM_TEXT, "中"},        {gbk::SPACING_WIDE_TEXT, "宽"},
      {gbk::LENGTH_AUTO_TEXT, "自动"},         {gbk::LENGTH_CENTRE_TEXT, "居中"},
      {gbk::LENGTH_LEFT_TEXT, "左齐"},         {gbk::DEFAULT_FONT, "0,Arial,8,b,3mm全"},
  };
  for (const auto& w : words) {
    EXPECT_EQ(GbkToUtf8(w.gbk), w.utf8);
    EXPECT_EQ(Utf8ToGbk(w.utf8), w.gbk) << w.utf8;
  }
}

TEST(Gbk, UnrepresentableAndMalformedInputBecomesQuestionMarks) {
  struct Case {
    std::string in;
    std::string gbk;
  };
  const Case cases[] = {
      {"A\xF0\x9F\x98\x80" "B", "A?B"},          // an emoji is not in GBK
      {"\xE2\x82\xAC", "\x80"},                  // the euro sign is, in code page 936
      {"x\xC3", "x?"},                           // cut-off sequence at the end
      {"\xFF\xFEok", "??ok"},                    // bytes that never start UTF-8
      {"\xE4\xB8" "a", "??a"},                   // broken sequence: one mark per byte
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToGbk(c.in), c.gbk) << c.in;

  EXPECT_EQ(GbkToUtf8("a\x81"), "a?");       // lead byte without trail byte
  EXPECT_EQ(GbkToUtf8("\xFF" "b"), "?b");    // 0xFF never starts a GBK character
  EXPECT_EQ(GbkToUtf8(std::string("\0z", 2)), std::string("\0z", 2));
}

TEST(Gbk, RepresentableCheck) {
  EXPECT_TRUE(IsGbkRepresentable("标签 A1"));
  EXPECT_FALSE(IsGbkRepresentable("😀"));
}

}  // namespace
}  // namespace kelvora
