#include "layout/fit_check.h"

#include <gtest/gtest.h>

#include "document/font_descriptor.h"
#include "document/print_settings.h"
#include "document/vocabulary.h"

namespace kelvora {
namespace {

const std::string kCentre = gbk::LENGTH_CENTRE_TEXT;

LabelPage Page(const std::string& content, const std::string& font = gbk::DEFAULT_FONT) {
  LabelPage p = LabelPage::NewPage();
  p[PageColumn::Content] = content;
  p[PageColumn::Font] = font;
  return p;
}

class FitCheckTest : public ::testing::Test {
 protected:
  bool Fits(const LabelPage& p, int column, const std::string& proposed,
            PrintMode mode = PrintMode::Text) {
    return CheckPageFits(p, column, proposed, mode, metrics);
  }
  bool FitsAsIs(const LabelPage& p, PrintMode mode = PrintMode::Text) {
    return Fits(p, PageColumn::Content, p[PageColumn::Content], mode);
  }
  CharMetricsSource metrics{nullptr, 96, 96};
};

TEST_F(FitCheckTest, HorizontalLengthLimits) {
  struct Case {
    int chars;
    const char* spacing;
    const char* frame;
    const char* length;
    bool fits;
  };
  const std::string c20 = kCentre + ",20";
  const Case cases[] = {
      {48, gbk::SPACING_NARROW_TEXT, gbk::FRAME_NONE_TEXT, gbk::LENGTH_AUTO_TEXT, true},
      {49, gbk::SPACING_NARROW_TEXT, gbk::FRAME_NONE_TEXT, gbk::LENGTH_AUTO_TEXT, false},
      {36, gbk::SPACING_WIDE_TEXT, gbk::FRAME_NONE_TEXT, gbk::LENGTH_AUTO_TEXT, true},
      {37, gbk::SPACING_WIDE_TEXT, gbk::FRAME_NONE_TEXT, gbk::LENGTH_AUTO_TEXT, false},
      {47, gbk::SPACING_NARROW_TEXT, gbk::FRAME_BOX_TEXT, gbk::LENGTH_AUTO_TEXT, true},
      {48, gbk::SPACING_NARROW_TEXT, gbk::FRAME_RIGHT_POINTED_TEXT, gbk::LENGTH_AUTO_TEXT, false},
      {5, gbk::SPACING_NARROW_TEXT, gbk::FRAME_NONE_TEXT, c20.c_str(), true},
      {6, gbk::SPACING_NARROW_TEXT, gbk::FRAME_NONE_TEXT, c20.c_str(), false},
  };
  for (const auto& c : cases) {
    LabelPage p = Page(std::string(static_cast<size_t>(c.chars), 'X'));
    p[PageColumn::Spacing] = c.spacing;
    p[PageColumn::Frame] = c.frame;
    p[PageColumn::Length] = c.length;
    EXPECT_EQ(FitsAsIs(p), c.fits) << c.chars << " chars";
  }
}

TEST_F(FitCheckTest, AcrossTheHead) {
  LabelPage p = Page("AB\\nCD");
  p[PageColumn::Rows] = "2";
  EXPECT_TRUE(FitsAsIs(p));
  EXPECT_FALSE(Fits(p, PageColumn::Font, FixedFontText(6)));  // two 6 mm rows
  EXPECT_FALSE(Fits(p, PageColumn::Font, FixedFontText(5)));  // 6mm半 is as high

  // Vertical: one column of 3mm全 with a double-byte character is 60 wide; two are too wide.
  LabelPage v = Page("A\xb0\xa1");
  v[PageColumn::Direction] = gbk::DIR_VERT_VERT;
  EXPECT_TRUE(FitsAsIs(v, PrintMode::Graphic));
  v[PageColumn::Content] = "A\xb0\xa1\\nB\xb0\xa1";
  v[PageColumn::Rows] = "2";
  EXPECT_FALSE(FitsAsIs(v, PrintMode::Graphic));
  LabelPage longV = Page(std::string(49, 'X'));
  longV[PageColumn::Direction] = gbk::DIR_VERT_VERT;
  EXPECT_FALSE(FitsAsIs(longV));

  // Vertical/horizontal ignores the length: 2mm半 across, 7 characters fit, 8 do not.
  LabelPage vh = Page("1234567", FixedFontText(1));
  vh[PageColumn::Direction] = gbk::DIR_VERT_HORZ;
  vh[PageColumn::Length] = kCentre + ",8";
  EXPECT_TRUE(FitsAsIs(vh));
  vh[PageColumn::Content] = "12345678";
  EXPECT_FALSE(FitsAsIs(vh));
}

TEST_F(FitCheckTest, EmptyStoredContentAlwaysFits) {
  LabelPage p = Page("");
  p[PageColumn::Rows] = "2";
  EXPECT_TRUE(Fits(p, PageColumn::Font, FixedFontText(6)));
  EXPECT_TRUE(Fits(p, PageColumn::Content, std::string(200, 'x')));
}

TEST_F(FitCheckTest, SequencesAreMeasuredAtTheirWidest) {
  // 46 letters and a sequence from 5 to 12: measured as two characters, 48 in all.
  LabelPage p = Page(std::string(46, 'X') + "\\A00512");
  EXPECT_TRUE(FitsAsIs(p));
  p[PageColumn::Content] = std::string(47, 'X') + "\\A00512";
  EXPECT_FALSE(FitsAsIs(p));
}

TEST_F(FitCheckTest, CutsContentToWhatFits) {
  struct Case {
    std::string content;
    const char* rows;
    std::string length;
    std::string cut;
  };
  const Case cases[] = {
      {std::string(60, 'X'), "1", gbk::LENGTH_AUTO_TEXT, std::string(48, 'X')},
      {"ABCDEFGH\\nabcdefgh", "2", kCentre + ",20", "ABCDE\\nabcde"},
      {"AB\\A00512CDEF", "1", kCentre + ",20", "AB\\A00512C"},
      {"ABCDEFGH\\nXY", "2", kCentre + ",20", "ABCDE\\nXY"},
  };
  for (const auto& c : cases) {
    LabelPage p = Page(c.content);
    p[PageColumn::Rows] = c.rows;
    p[PageColumn::Length] = c.length;
    std::string cut;
    EXPECT_FALSE(CheckPageFits(p, PageColumn::Content, c.content, PrintMode::Text, metrics, &cut));
    EXPECT_EQ(cut, c.cut) << c.content;
    p[PageColumn::Content] = cut;
    EXPECT_TRUE(FitsAsIs(p)) << cut;
  }
}

TEST_F(FitCheckTest, CutsKeepWholeDoubleByteCharacters) {
  // 阿 is B0 A2. A centred 40 mm page holds (400 - 40) / 30 = 12 cells of 3 mm.
  const std::string a = "\xb0\xa2";
  auto times = [&a](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += a;
    return s;
  };
  struct Case {
    PrintMode mode;
    std::string content;
    const char* rows;
    std::string cut;
  };
  const Case cases[] = {
      // Text mode counts bytes: 12 cells end inside the sixth 阿, which is left out whole.
      {PrintMode::Text, "A" + times(30), "1", "A" + times(5)},
      {PrintMode::Text, times(30), "1", times(6)},
      {PrintMode::Text, "AB\\nC" + times(20), "2", "AB\\nC" + times(5)},
      // A sequence measures two cells wide.
      {PrintMode::Text, "\\A00512X" + times(30), "1", "\\A00512X" + times(4)},
      // Graphic mode counts characters, 阿 two cells wide.
      {PrintMode::Graphic, "A" + times(30), "1", "A" + times(5)},
      // The first row's sequence is cut away: the second row's own sequence then shows, and
      // one 阿 less fits beside it.
      {PrintMode::Graphic, std::string(12, 'X') + "\\A00109\\n\\A00109" + times(6), "2",
       std::string(12, 'X') + "\\n\\A00109" + times(5)},
  };
  for (const auto& c : cases) {
    LabelPage p = Page(c.content);
    p[PageColumn::Rows] = c.rows;
    p[PageColumn::Length] = kCentre + ",40";
    std::string cut;
    EXPECT_FALSE(CheckPageFits(p, PageColumn::Content, c.content, c.mode, metrics, &cut));
    EXPECT_EQ(cut, c.cut) << c.content;
    p[PageColumn::Content] = cut;
    EXPECT_TRUE(FitsAsIs(p, c.mode)) << cut;
  }
}

// A two-row page whose content has no row break yet: the cut puts one after the first row, and
// nothing at that row's end may join it into an escape or a character.
TEST_F(FitCheckTest, CutKeepsItsRowBreak) {
  struct Case {
    const char* name;
    PrintMode mode;
    std::string content;
    std::string cut;
  };
  const Case cases[] = {
      {"a backslash at the end", PrintMode::Text, "AB\\", "AB\\\\\\n"},
      {"a backslash at the end, graphic", PrintMode::Graphic, "AB\\", "AB\\\\\\n"},
      {"an escaped backslash stays", PrintMode::Text, "AB\\\\", "AB\\\\\\n"},
      {"half a character, graphic", PrintMode::Graphic, std::string("\0\0AB\xcf", 5),
       std::string("\0\0AB?\\n", 7)},
      {"half a character, text mode", PrintMode::Text, "AB\xcf", "AB?\\n"},
      {"a whole character", PrintMode::Graphic, "AB\xb0\xa2", "AB\xb0\xa2\\n"},
      // The lead byte takes the break's backslash along, as the printer reads it: no break.
      {"no row break after a lead byte", PrintMode::Text, "AB\xcf\\nCD", "AB\xcf\\nCD\\n"},
      {"a control byte between a backslash and n", PrintMode::Text, "AB\\\x19nCD",
       "AB\\\x19nCD\\n"},
  };
  for (const auto& c : cases) {
    // Two 6 mm rows never fit across the head: the content is cut, to all of itself.
    LabelPage p = Page(c.content, FixedFontText(6));
    p[PageColumn::Rows] = "2";
    std::string cut;
    EXPECT_FALSE(CheckPageFits(p, PageColumn::Content, c.content, c.mode, metrics, &cut)) << c.name;
    EXPECT_EQ(cut, c.cut) << c.name;
    p[PageColumn::Content] = cut;
    std::string again;
    EXPECT_FALSE(CheckPageFits(p, PageColumn::Content, cut, c.mode, metrics, &again)) << c.name;
    EXPECT_EQ(again, cut) << c.name;
  }
}

// A platform that measures every character as wide as an integer goes.
class WidestFonts : public FontMetrics {
 public:
  TextExtent Measure(const FontRequest&, std::string_view) override { return {2000000000, 10}; }
};

TEST(FitCheck, LongRowsOfAbsurdFontsAreRefused) {
  WidestFonts fonts;
  CharMetricsSource metrics(&fonts, 96, 96);
  std::string row;
  for (int i = 0; i < 65535; ++i) row += "\xb0\xa2";
  for (const char* dir : {gbk::DIR_HORZ_HORZ, gbk::DIR_VERT_VERT, gbk::DIR_VERT_HORZ}) {
    LabelPage p = Page(row, "0,Arial,12,n,n,n,n");
    p[PageColumn::Direction] = dir;
    std::string cut;
    EXPECT_FALSE(CheckPageFits(p, PageColumn::Content, row, PrintMode::Graphic, metrics, &cut));
  }
}

TEST_F(FitCheckTest, ZeroHeightFontDoesNotDivideByZero) {
  LabelPage p = Page("ABC", "0,Arial,0,n,n,n,n");
  p[PageColumn::Direction] = gbk::DIR_VERT_VERT;
  p[PageColumn::Frame] = gbk::FRAME_BOX_TEXT;
  p[PageColumn::Length] = std::string(gbk::LENGTH_LEFT_TEXT) + ",8,5";
  std::string cut;
  EXPECT_FALSE(CheckPageFits(p, PageColumn::Content, "ABC", PrintMode::Graphic, metrics, &cut));
  EXPECT_EQ(cut, "");
}

}  // namespace
}  // namespace kelvora
