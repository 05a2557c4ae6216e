#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvora {
namespace {

TEST(Utf8, Validity) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ascii\r\n", true},
      {"\xe6\xa0\x87\xe7\xad\xbe", true},  // 标签
      {"\xf0\x9f\x98\x80", true},          // an emoji, four bytes
      {"\xb1\xea\xc7\xa9", false},         // 标签 in GBK
      {"\xc0\xaf", false},                 // overlong '/'
      {"\xe0\x80\xaf", false},             // overlong, three bytes
      {"\xed\xa0\x80", false},             // a surrogate
      {"\xf4\x90\x80\x80", false},         // above U+10FFFF
      {"\xe6\xa0", false},                 // cut at the end
      {"\xe6\x41\xbe", false},             // bad continuation
      {"\x80", false},                     // lone continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Utf8, ByteOrderMark) {
  EXPECT_TRUE(HasUtf8Bom("\xef\xbb\xbf"));
  EXPECT_TRUE(HasUtf8Bom("\xef\xbb\xbfx"));
  EXPECT_FALSE(HasUtf8Bom("\xef\xbb"));
  EXPECT_FALSE(HasUtf8Bom("x\xef\xbb\xbf"));
}

}  // namespace
}  // namespace kelvora
