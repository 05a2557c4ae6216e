/*
 * Tests detection of a text's encoding and its conversion to GBK, together with the GBK validity
 * check. The cases are built so that some bytes are valid both as GBK and as UTF-8, and the
 * detector must settle them one way or the other. Other cases cover a UTF-8 mark, UTF-16 with a
 * mark in either byte order, plain ASCII, bytes valid as neither, and an empty text. Each case
 * names the encoding expected from DetectTextEncoding and the bytes expected from TextToGbk.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "platform/utf8.h"

namespace kelvora {
namespace {

// Builds a byte string from ints, each cast to char, so that cases can hold zero bytes, which a
// string literal would cut short when turned into std::string.
std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

TEST(TextEncoding, DetectsAndConvertsToGbk) {
  // GBK text whose bytes are valid UTF-8 too: every one of these characters is such a pair.
  const std::string gbkAlsoUtf8 = Utf8ToGbk("一十水前全路直");
  // The ASSERTs prove the two ambiguous samples really are valid in both encodings, so the table
  // checks how the tie is broken and not a trivial case.
  ASSERT_TRUE(IsValidUtf8(gbkAlsoUtf8));
  // UTF-8 Chinese whose bytes happen to pair up as GBK.
  const std::string utf8AlsoGbk = "线缆标签";
  // Together with gbkAlsoUtf8, this shows that the same property, bytes valid in both encodings,
  // resolves to GBK for one sample and to UTF-8 for the other.
  ASSERT_TRUE(IsValidGbk(utf8AlsoGbk));

  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::string gbk;
  };
  const Case cases[] = {
      {"GBK 1路 reads as UTF-8 1·", "1\xc2\xb7\r\n", TextEncoding::Gbk, "1\xc2\xb7\r\n"},
      {"GBK characters that are all valid UTF-8", gbkAlsoUtf8, TextEncoding::Gbk, gbkAlsoUtf8},
      {"GBK that is not UTF-8", Utf8ToGbk("线缆标签A"), TextEncoding::Gbk, Utf8ToGbk("线缆标签A")},
      {"UTF-8 Chinese that pairs up as GBK", utf8AlsoGbk, TextEncoding::Utf8,
       Utf8ToGbk("线缆标签")},
      {"UTF-8 that is not GBK", "标签A", TextEncoding::Utf8, Utf8ToGbk("标签A")},
      {"UTF-8 Latin letters, not all common Chinese as GBK", "Grüße", TextEncoding::Utf8, Utf8ToGbk("Grüße")},
      {"UTF-8 with a mark",
       "\xef\xbb\xbf"
       "1·",
       TextEncoding::Utf8Bom, Utf8ToGbk("1·")},
      {"UTF-16LE with a mark", Bytes({0xFF, 0xFE, 'A', 0, 'B', 0}), TextEncoding::Utf16Le, "AB"},
      {"UTF-16BE with a mark", Bytes({0xFE, 0xFF, 0x68, 0x07, 0x7B, 0x7E, 0, '\r', 0, '\n'}),
       TextEncoding::Utf16Be, Utf8ToGbk("标签\r\n")},
      {"UTF-16 surrogate pair outside GBK", Bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE, 'x', 0}),
       TextEncoding::Utf16Le, "?x"},
      {"UTF-16 lone surrogate and a cut unit", Bytes({0xFF, 0xFE, 0x00, 0xDC, 'y', 0, 'z'}),
       TextEncoding::Utf16Le, "?y?"},
      {"ASCII", "plain\r\n", TextEncoding::Ascii, "plain\r\n"},
      {"neither: kept as GBK", "a\xb1", TextEncoding::Gbk, "a\xb1"},
      {"empty", "", TextEncoding::Ascii, ""},
  };
  // On failure the message shows the name of the encoding that was actually detected.
  for (const Case& c : cases) {
    EXPECT_EQ(DetectTextEncoding(c.bytes), c.encoding)
        << c.name << ": " << TextEncodingName(DetectTextEncoding(c.bytes));
    // The UTF-16 cases show that a character with no GBK form, or a unit left incomplete at the
    // end, becomes '?', while bytes valid as neither encoding are returned unchanged.
    EXPECT_EQ(TextToGbk(c.bytes), c.gbk) << c.name;
  }
}

// A single byte 0x80 is accepted on its own, while a lead byte at the end of the text, or one
// followed by an out-of-range byte, makes the text invalid.
TEST(TextEncoding, GbkValidity) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {{"abc", true},       {"\x80", true},       {"\xb1\xea", true},
                        {"\x81\x40", true},  {"\xb1", false},      {"\xb1\x7f", false},
                        {"\xff\xa1", false}, {"\xb1\x20x", false}, {"\xfe\xfe", true}};
  for (const Case& c : cases) EXPECT_EQ(IsValidGbk(c.bytes), c.valid) << c.bytes;
}

}  // namespace
}  // namespace kelvora
