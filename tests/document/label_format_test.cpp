#include "document/label_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/font_descriptor.h"
#include "document/length_spec.h"
#include "document/page_attributes.h"
#include "document/page_format.h"
#include "document/page_ref.h"
#include "document/vocabulary.h"

namespace kelvora {
namespace {

struct ColumnText {
  int column;
  std::string text;
};

// Every text the product writes into a format column: the new page's, the format commands'
// (the vocabulary, the six printer fonts, the font chooser's descriptors, the length dialog's
// lengths and margins, the repeat dialog's counts), the table import's row and repeat counts.
std::vector<ColumnText> TextsTheProductWrites() {
  std::vector<ColumnText> all;
  const LabelPage fresh = LabelPage::NewPage();
  for (int c = PageColumn::Font; c <= PageColumn::Repeat; ++c) all.push_back({c, fresh[c]});
  all.push_back({PageColumn::Rows, "1"});
  all.push_back({PageColumn::Rows, "2"});
  for (int d = 0; d < DIRECTION_COUNT; ++d)
    all.push_back({PageColumn::Direction, DirectionText(DirectionOfCode(d))});
  for (int f = 0; f < FRAME_COUNT; ++f)
    all.push_back({PageColumn::Frame, FrameText(FrameOfCode(f))});
  for (int s = 0; s < SPACING_COUNT; ++s)
    all.push_back({PageColumn::Spacing, SpacingText(SpacingOfCode(s))});
  all.push_back({PageColumn::Length, LengthText(LengthAlign::Auto, 150, 2)});
  for (int mm = 8; mm <= 150; ++mm) {
    all.push_back({PageColumn::Length, LengthText(LengthAlign::Centre, mm, 2)});
    for (int margin = 2; margin <= 5; ++margin) {
      all.push_back({PageColumn::Length, LengthText(LengthAlign::Left, mm, margin)});
    }
  }
  for (int n = 0; n <= 100; ++n) all.push_back({PageColumn::Repeat, std::to_string(n)});
  for (int n = 1; n <= FIXED_FONT_COUNT; ++n) all.push_back({PageColumn::Font, FixedFontText(n)});
  const std::string song = "\xcb\xce\xcc\xe5";  // 宋体
  for (const std::string& face : {std::string("Arial"), song, std::string("Sim Hei")}) {
    for (const int charSet : {0, 134, 255}) {
      for (const int height : {-11, -32, -200, 0, 13}) {
        for (const int weight : {400, 700}) {
          for (int flags = 0; flags < 8; ++flags) {
            const ChosenFont f{
                charSet,         face, height, weight, (flags & 1) != 0, (flags & 2) != 0,
                (flags & 4) != 0};
            all.push_back({PageColumn::Font, BuildFontDescriptor(f, 96)});
            all.push_back({PageColumn::Font, BuildFontDescriptor(f, 120)});
          }
        }
      }
    }
  }
  return all;
}

TEST(LabelFormat, WritesBackEveryTextTheProductWritesByteForByte) {
  const std::vector<ColumnText> all = TextsTheProductWrites();
  for (const ColumnText& t : all) {
    LabelFormat f;
    ReadFormatColumn(f, t.column, t.text);
    EXPECT_EQ(FormatColumnText(f, t.column), t.text) << "column " << t.column;
  }
  // And the value read is the value written: reading the text back gives it again.
  for (const ColumnText& t : all) {
    LabelFormat f;
    ReadFormatColumn(f, t.column, t.text);
    LabelFormat again;
    ReadFormatColumn(again, t.column, FormatColumnText(f, t.column));
    EXPECT_EQ(again, f) << "column " << t.column;
  }
}

TEST(LabelFormat, ReadsOddTextsAsThePreviewDoes) {
  const std::string vert = gbk::DIR_VERT_VERT, centre = gbk::LENGTH_CENTRE_TEXT,
                    left = gbk::LENGTH_LEFT_TEXT;
  LabelFormat f;
  auto read = [&f](int column, const std::string& text) {
    f = LabelFormat{};
    ReadFormatColumn(f, column, text);
  };
  // Rows: the first character after blanks, as a digit.
  for (const char* two : {"2", " 2", "2 ", "21", "2x"}) {
    read(PageColumn::Rows, two);
    EXPECT_EQ(f.rows, 2) << two;
  }
  for (const char* one : {"", "3", "0", "x2", "-2"}) {
    read(PageColumn::Rows, one);
    EXPECT_EQ(f.rows, 1) << one;
  }
  // The direction is trimmed; the frame and spacing words are not.
  read(PageColumn::Direction, " " + vert + "\t");
  EXPECT_EQ(f.direction, TextDirection::Vertical);
  read(PageColumn::Direction, "vertical");
  EXPECT_EQ(f.direction, TextDirection::Horizontal);
  read(PageColumn::Frame, gbk::FRAME_LEFT_POINTED_TEXT);
  EXPECT_EQ(f.frame, FrameShape::LeftPointed);
  read(PageColumn::Frame, std::string(" ") + gbk::FRAME_BOX_TEXT);
  EXPECT_EQ(f.frame, FrameShape::None);
  read(PageColumn::Spacing, gbk::SPACING_MEDIUM_TEXT);
  EXPECT_EQ(f.spacing, CharSpacing::Medium);
  read(PageColumn::Spacing, std::string(gbk::SPACING_WIDE_TEXT) + " ");
  EXPECT_EQ(f.spacing, CharSpacing::Narrow);
  // Lengths out of range fall back to 150 mm and a margin of 2 mm.
  read(PageColumn::Length, centre + ",200");
  EXPECT_EQ(f.length, (LengthSpec{LengthAlign::Centre, 150, 2}));
  read(PageColumn::Length, "  " + left + ",30,7 ");
  EXPECT_EQ(f.length, (LengthSpec{LengthAlign::Left, 30, 2}));
  read(PageColumn::Length, left);
  EXPECT_EQ(f.length, (LengthSpec{LengthAlign::Left, 150, 2}));
  // Repeat: up to three digits after blanks (none reads as 0), 0..100, else 1.
  const std::pair<const char*, int> repeats[] = {{" 12ab", 12}, {"0", 0},  {"250", 1},
                                                 {"", 0},       {"-5", 0}, {"100", 100}};
  for (const auto& [text, want] : repeats) {
    read(PageColumn::Repeat, text);
    EXPECT_EQ(f.repeat, want) << text;
  }
  // A printer font is one the descriptor's flags name; anything else is a screen font.
  read(PageColumn::Font, std::string(gbk::DEFAULT_FONT) + "  ");
  ASSERT_TRUE(f.font.printer);
  EXPECT_EQ(*f.font.printer, (PrinterFont{3, true}));
  EXPECT_EQ(f.font.descriptor.faceName, "Arial");
  read(PageColumn::Font, "0,Impact,3,n,2mm\xb0\xeb");
  EXPECT_EQ(f.font.printer, (PrinterFont{2, false}));
  EXPECT_EQ(f.font.printer->Code(), 20);
  for (const char* screen : {"3mm\xc8\xab", "0,Arial,5,b,9mm\xc8\xab", "134,Sim Hei,12,n,i,n,n",
                             "0,\xb0\xeb,8,n,n,n,n", ""}) {
    read(PageColumn::Font, screen);
    EXPECT_FALSE(f.font.printer) << screen;
  }
}

TEST(LabelFormat, ReadOnceWithTheTexts) {
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Rows] = " 2";
  page[PageColumn::Direction] = std::string(gbk::DIR_VERT_HORZ) + " ";
  page[PageColumn::Repeat] = "7";
  const PageFormat format = PageFormat::Of(page);
  const LabelFormat& parsed = format.Parsed();
  EXPECT_EQ(parsed, ParseLabelFormat(page));
  EXPECT_EQ(parsed.rows, 2);
  EXPECT_EQ(parsed.direction, TextDirection::VerticalHorizontal);
  EXPECT_EQ(parsed.repeat, 7);
  // A row of the store and a page of its own read alike.
  const std::string content = "A";
  EXPECT_EQ(&PageRef(0, content, format).Format(), &parsed);
  EXPECT_EQ(PageRef(page).Format(), parsed);
  // The new page's format is the default value.
  EXPECT_EQ(PageFormat().Parsed().font.printer, (PrinterFont{3, true}));
  EXPECT_EQ(PageFormat().Parsed().rows, 1);
}

}  // namespace
}  // namespace kelvora
