/*
 * Tests the routines that turn a label's text fields into values and back. These are attribute
 * numbers with their defaults and limits, font descriptors, length specs and page attribute words.
 * It also covers the rounding scaler that converts points, pixels and tenths of a millimetre. The
 * later tests drive GetCharMetrics through a CharMetricsSource backed by fake FontMetrics. Those
 * tests count the measuring calls, so they show which fonts come from the fixed table, which are
 * measured, and that measured results are cached per font and direction.
 */
#include <gtest/gtest.h>

#include "document/attribute_number.h"
#include "document/font_descriptor.h"
#include "document/label_format.h"
#include "document/length_spec.h"
#include "document/page_attributes.h"
#include "document/vocabulary.h"
#include "layout/char_metrics.h"

namespace kelvora {
namespace {

// Reads the text through ReadFormatColumn on a fresh LabelFormat, so each test gets the font
// exactly as a page's Font column would yield it rather than the bare parser result.
PageFont FontOf(std::string_view text) {
  LabelFormat f;
  ReadFormatColumn(f, PageColumn::Font, text);
  return f.font;
}

TEST(ParseAttributeNumber, Kinds) {
  struct Case {
    const char* text;
    AttributeNumber kind;
    int want;
  };
  // Each row gives the text, the kind and the expected number. Empty or non-numeric text gets a
  // per-kind default, and the value used for out-of-range text differs by kind: Length 7 gives 150
  // while Margin 9 gives 2. Leading digits are read, so Repeat "12ab" gives 12.
  const Case cases[] = {
      {"2", AttributeNumber::Rows, 2},        {"3", AttributeNumber::Rows, 1},
      {"", AttributeNumber::Rows, 1},         {" 1", AttributeNumber::Rows, 1},
      {"0", AttributeNumber::Copies, 0},      {"0", AttributeNumber::Repeat, 1},
      {"", AttributeNumber::Copies, 0},       {"", AttributeNumber::Repeat, 1},
      {"250", AttributeNumber::Copies, 1},    {"250", AttributeNumber::Repeat, 1},
      {"12ab", AttributeNumber::Repeat, 12},  {"1000", AttributeNumber::Repeat, 100},
      {"x5", AttributeNumber::Repeat, 1},     {"7", AttributeNumber::Length, 150},
      {"8", AttributeNumber::Length, 8},      {"151", AttributeNumber::Length, 150},
      {"9", AttributeNumber::Margin, 2},      {"5", AttributeNumber::Margin, 5},
      {"256", AttributeNumber::Charset, 256}, {"257", AttributeNumber::Charset, 0},
      {"134", AttributeNumber::Charset, 134},
  };
  for (const auto& c : cases) {
    // The text and kind are streamed so a failure names its case, since all cases share one test.
    EXPECT_EQ(ParseAttributeNumber(c.text, c.kind), c.want)
        << c.text << " kind " << static_cast<int>(c.kind);
  }
}

TEST(ParseFontDescriptor, Shapes) {
  FontDescriptor d = ParseFontDescriptor(gbk::DEFAULT_FONT);
  EXPECT_EQ(d.charSet, 0);
  EXPECT_EQ(d.faceName, "Arial");
  EXPECT_EQ(d.pointSize, 8);
  EXPECT_TRUE(d.bold);
  EXPECT_FALSE(d.italic);
  EXPECT_EQ(d.fixedFont, 31);

  // Spaces around fields are trimmed ("Sim Hei"), "n" turns a flag off and other letters turn it
  // on in either case. Without a size label fixedFont stays 0.
  d = ParseFontDescriptor("134, Sim Hei ,12,n,i,U,D");
  EXPECT_EQ(d.charSet, 134);
  EXPECT_EQ(d.faceName, "Sim Hei");
  EXPECT_EQ(d.pointSize, 12);
  EXPECT_FALSE(d.bold);
  EXPECT_TRUE(d.italic && d.underline && d.strikeOut);
  EXPECT_EQ(d.fixedFont, 0);

  // Text without a comma, and empty text, give a default-constructed descriptor.
  EXPECT_EQ(ParseFontDescriptor("no commas at all"), FontDescriptor{});
  EXPECT_EQ(ParseFontDescriptor(""), FontDescriptor{});
  d = ParseFontDescriptor("0,Impact");  // stops at the missing comma
  EXPECT_EQ(d.faceName, "Arial");
  // With a comma after it the face name is taken, but the negative size is not, so pointSize keeps
  // its default of 8.
  d = ParseFontDescriptor("0,Impact,-4");
  EXPECT_EQ(d.faceName, "Impact");
  EXPECT_EQ(d.pointSize, 8);
  EXPECT_TRUE(ParseFontDescriptor("0,Arial,5,B").bold);
  // A trail byte that looks like 'b' (0x62) is part of a double-byte character.
  EXPECT_FALSE(ParseFontDescriptor("0,Arial,5,\x81\x62").bold);
  // Later labels win.
  EXPECT_EQ(ParseFontDescriptor("0,Arial,5,b,6mm\xc8\xab 2mm\xb0\xeb").fixedFont, 61);
}

TEST(FixedFonts, CommandTexts) {
  const char* want[] = {"0,Impact,3,n,2mm\xb0\xeb", "0,Arial,5,b,2mm\xc8\xab",
                        "0,Impact,4,n,3mm\xb0\xeb", "0,Arial,8,b,3mm\xc8\xab",
                        "0,Impact,8,n,6mm\xb0\xeb", "0,Arial,16,b,6mm\xc8\xab"};
  // Expected fixedFont codes and table metrics, one per fixed font, in the order of want.
  const int codes[] = {20, 21, 30, 31, 60, 61};
  const CharMetrics metrics[] = {{10, 20, 20}, {20, 40, 20}, {15, 30, 30},
                                 {30, 60, 30}, {30, 60, 60}, {60, 120, 60}};
  // Fixed fonts are numbered from 1, and every array here holds six entries.
  for (int n = 1; n <= FIXED_FONT_COUNT; ++n) {
    EXPECT_EQ(FixedFontText(n), want[n - 1]);
    EXPECT_EQ(ParseFontDescriptor(want[n - 1]).fixedFont, codes[n - 1]);
    // A source with no FontMetrics is enough, because fixed fonts take their metrics from the
    // table and are never measured.
    CharMetricsSource none(nullptr, 96, 96);
    EXPECT_EQ(GetCharMetrics(FontOf(want[n - 1]), TextDirection::Horizontal, none), metrics[n - 1])
        << n;
  }
}

TEST(ChosenFont, DescriptorBothWays) {
  ChosenFont f{134, "Arial", -32, 600, true, false, true};
  // A height of -32 px at 96 dpi is 32 × 72 / 96 = 24 points, and a weight of 600 writes "n".
  EXPECT_EQ(BuildFontDescriptor(f, 96), "134,Arial,24,n,i,n,d");  // semibold is not bold
  f.weight = 700;
  EXPECT_EQ(BuildFontDescriptor(f, 96), "134,Arial,24,b,i,n,d");
  ChosenFont start = ChosenFontFrom(ParseFontDescriptor(gbk::DEFAULT_FONT), 96);
  // The default 8 points at 96 dpi gives 8 × 96 / 72 = 10.67, which rounds to 11, negated as a
  // character height.
  EXPECT_EQ(start.height, -11);
  EXPECT_EQ(start.weight, 700);
  EXPECT_EQ(start.faceName, "Arial");
  EXPECT_EQ(ScaleRounded(8, 96, 72), 11);
  EXPECT_EQ(ScaleRounded(-11, 72, 96), -8);
  // A zero divisor gives -1 rather than a quotient.
  EXPECT_EQ(ScaleRounded(1, 1, 0), -1);
}

TEST(ParseLengthSpec, Shapes) {
  struct Case {
    std::string text;
    LengthSpec want;
  };
  const std::string centre = gbk::LENGTH_CENTRE_TEXT, left = gbk::LENGTH_LEFT_TEXT;
  // Margin 9 falls back to 2 and length 200 to 150, matching the attribute-number limits. An
  // unknown leading word gives the automatic defaults, and the whole text is trimmed.
  const Case cases[] = {
      {gbk::LENGTH_AUTO_TEXT, {LengthAlign::Auto, 150, 2}},
      {centre + ",200", {LengthAlign::Centre, 150, 2}},
      {centre + ",20", {LengthAlign::Centre, 20, 2}},
      {left + ",100,9", {LengthAlign::Left, 100, 2}},
      {left + ",100", {LengthAlign::Left, 100, 2}},
      {left + ", 60, 4", {LengthAlign::Left, 60, 4}},
      {"  " + left + ",30,3  ", {LengthAlign::Left, 30, 3}},
      {"\xb1\xea\xc7\xa9,40", {LengthAlign::Auto, 150, 2}},  // another word
      {"", {LengthAlign::Auto, 150, 2}},
      {centre, {LengthAlign::Centre, 150, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLengthSpec(c.text), c.want) << c.text;
  // A centred length is written without its margin, and an automatic one as the bare word.
  EXPECT_EQ(LengthText(LengthAlign::Left, 30, 3), left + ",30,3");
  EXPECT_EQ(LengthText(LengthAlign::Centre, 20, 2), centre + ",20");
  EXPECT_EQ(LengthText(LengthAlign::Auto, 20, 2), gbk::LENGTH_AUTO_TEXT);
}

TEST(PageAttributes, Values) {
  EXPECT_EQ(ParseDirection(std::string(" ") + gbk::DIR_VERT_HORZ + " "),
            TextDirection::VerticalHorizontal);  // trimmed
  EXPECT_EQ(FrameOfText(std::string(" ") + gbk::FRAME_ROUND_TEXT),
            FrameShape::None);  // not trimmed
  EXPECT_EQ(FrameOfText(gbk::FRAME_ROUND_TEXT), FrameShape::Round);
  EXPECT_EQ(SpacingOfText(gbk::SPACING_WIDE_TEXT), CharSpacing::Wide);
  // Gaps are 0, 5 and 10 for narrow, medium and wide.
  EXPECT_EQ(SpacingGap(CharSpacing::Narrow), 0);
  EXPECT_EQ(SpacingGap(CharSpacing::Medium), 5);
  EXPECT_EQ(SpacingGap(CharSpacing::Wide), 10);
}

// Counts calls, returns fixed extents.
struct CountingFonts : FontMetrics {
  int calls = 0;
  FontRequest last;
  TextExtent Measure(const FontRequest& f, std::string_view gbk) override {
    ++calls;
    last = f;
    // A one-byte text is 12 wide and anything longer 24, so the single- and double-byte widths can
    // be told apart; the height is always 30.
    return {gbk.size() == 1 ? 12 : 24, 30};
  }
};

TEST(GetCharMetrics, MeasuredAndCached) {
  CountingFonts fonts;
  // Widths are converted with the first resolution (120) and heights with the second (96), both to
  // tenths of a millimetre: 12 px → 12 × 254 / 120 = 25.
  CharMetricsSource source(&fonts, 120, 96);
  const std::string text = "0,Arial,20,n,n,n,n";
  const PageFont font = FontOf(text);
  CharMetrics m = GetCharMetrics(font, TextDirection::Horizontal, source);
  EXPECT_EQ(m, (CharMetrics{12 * 254 / 120, 24 * 254 / 120, 30 * 254 / 96}));
  EXPECT_EQ(fonts.last.pixelHeight, 27);  // 20 pt at 96 dpi
  // One measurement for a single-byte character and one for a double-byte one.
  EXPECT_EQ(fonts.calls, 2);
  GetCharMetrics(font, TextDirection::Horizontal, source);
  // A second request for the same font and direction is served from the cache.
  EXPECT_EQ(fonts.calls, 2);
  GetCharMetrics(font, TextDirection::Vertical, source);  // turned: another font
  EXPECT_EQ(fonts.last.escapement, 900);
  EXPECT_EQ(fonts.calls, 4);
  // A printer font's metrics come from the table.
  EXPECT_EQ(GetCharMetrics(FontOf(FixedFontText(2)), TextDirection::Horizontal, source),
            (CharMetrics{20, 40, 20}));
  EXPECT_EQ(fonts.calls, 4);
  // A size the printer has no font of ("9mm全") names no printer font: the preview draws the
  // screen font of the descriptor, and the check measures that one.
  EXPECT_EQ(GetCharMetrics(FontOf("0,Arial,5,b,9mm\xc8\xab"), TextDirection::Horizontal, source),
            (CharMetrics{12 * 254 / 120, 24 * 254 / 120, 30 * 254 / 96}));
  EXPECT_EQ(fonts.calls, 6);
}

// A platform that gives absurd extents for an absurd font.
class AbsurdFonts : public FontMetrics {
 public:
  FontRequest last;
  TextExtent Measure(const FontRequest& f, std::string_view) override {
    last = f;
    return {2000000000, -12000};
  }
};

TEST(GetCharMetrics, SizesFromAFileStayInRange) {
  AbsurdFonts fonts;
  CharMetricsSource source(&fonts, 96, 96);
  const std::string text = "0,Arial,100000000,n,n,n,n";
  const CharMetrics m = GetCharMetrics(FontOf(text), TextDirection::Horizontal, source);
  // Nothing larger than 150 mm is ever asked for: 1500 × 96 / 254 pixels.
  EXPECT_EQ(fonts.last.pixelHeight, 566);
  // At 300 dpi, 1500 × 300 / 254 = 1771.65, cut to 1771 rather than rounded.
  EXPECT_EQ(MaxGlyphPixels(300), 1771);
  // Widths beyond the integer's range are held; a negative height is no height at all: the
  // font's own size stands for it, and such a font fits nowhere.
  EXPECT_GT(m.singleWidth, 0);
  EXPECT_GT(m.doubleWidth, 0);
  // The negative height is ignored and the requested 566 px height stands in its place: 566 × 254
  // / 96 tenths.
  EXPECT_EQ(m.height, 566 * 254 / 96);
  const std::string negative = "0,Arial,-100000000,n,n,n,n";
  GetCharMetrics(FontOf(negative), TextDirection::Horizontal, source);
  // A negative size keeps its sign after being held to the same limit.
  EXPECT_EQ(fonts.last.pixelHeight, -566);
}

TEST(ScaleRounded, RoundsAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(ScaleRounded(8, 96, 72), 11);
  // Rounding is symmetric: -8 × 96 / 72 = -10.67 gives -11, and 1 × 3 / 2 = 1.5 rounds up to 2.
  EXPECT_EQ(ScaleRounded(-8, 96, 72), -11);
  EXPECT_EQ(ScaleRounded(1, 3, 2), 2);
  EXPECT_EQ(ScaleRounded(5, 1, 0), -1);
  // A result beyond int's range gives -1; the wide form returns the full 2666666667.
  EXPECT_EQ(ScaleRounded(2000000000, 96, 72), -1);
  EXPECT_EQ(ScaleRoundedWide(2000000000, 96, 72), 2666666667LL);
}

}  // namespace
}  // namespace kelvora
