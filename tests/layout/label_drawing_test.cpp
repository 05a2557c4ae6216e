#include "layout/label_drawing.h"

#include <gtest/gtest.h>

#include "document/print_settings.h"
#include "recording_surface.h"

namespace kelvora {
namespace {

using testing::RecordingSurface;
using Calls = std::vector<std::string>;

// Cells of 10 (single) and 20 (double); glyphs measure 8 and 18 so centring shows.
const PlacementMetrics kM{10, 20, 12, 2};

TextPlacement Place(RecordingSurface& s, const std::string& r1, const std::string& r2, int rows,
                    TextDirection dir, int matH = 40, int x0 = 5) {
  return PlaceLabelText(s, r1, r2, rows, dir, kM, matH, x0, PrintMode::Graphic);
}

void ExpectBox(const TextPlacement& p, int l, int t, int r, int b, int xEnd, int ext) {
  EXPECT_EQ(p.left, l);
  EXPECT_EQ(p.top, t);
  EXPECT_EQ(p.right, r);
  EXPECT_EQ(p.bottom, b);
  EXPECT_EQ(p.xEnd, xEnd);
  EXPECT_EQ(p.ext, ext);
}

TEST(PlaceLabelText, HorizontalRows) {
  RecordingSurface s(8, 18, 12);
  // One row: y = (40 - 12) / 2; each glyph centred in its cell.
  ExpectBox(Place(s, "A\xb0\xa1", "", 1, TextDirection::Horizontal), 5, 14, 37, 26, 39, 12);
  EXPECT_EQ(s.calls, (Calls{"text A 6,14", "text \xb0\xa1 18,14"}));

  s.calls.clear();
  ExpectBox(Place(s, "AB", "C", 2, TextDirection::Horizontal), 5, 8, 27, 32, 29, 24);
  EXPECT_EQ(s.calls, (Calls{"text A 6,8", "text B 18,8", "text C 6,20"}));
}

TEST(PlaceLabelText, VerticalRows) {
  RecordingSurface s(8, 18, 12);
  // One row: column width 10, then 20 from the double-byte character on.
  ExpectBox(Place(s,
                  "A\xb0\xa1"
                  "B",
                  "", 1, TextDirection::Vertical),
            5, 10, 41, 30, 41, 20);
  EXPECT_EQ(s.calls, (Calls{"text A 5,24", "text \xb0\xa1 17,29", "text B 29,24"}));

  s.calls.clear();
  // Two rows: L = (40 - 2) / 2 = 19; row 1 at 19 - 1, row 2 below it.
  ExpectBox(Place(s, "AB", "C", 2, TextDirection::Vertical), 5, 10, 29, 29, 29, 31);
  EXPECT_EQ(s.calls, (Calls{"text A 5,18", "text B 17,18", "text C 5,29"}));

  s.calls.clear();
  TextPlacement p = Place(s, "", "C", 2, TextDirection::Vertical);
  EXPECT_EQ(p.top, 40);  // no first row: the material height
}

TEST(PlaceLabelText, UprightColumns) {
  RecordingSurface s(8, 18, 12);
  // "AB": B is drawn first, at the top; A below it.
  ExpectBox(Place(s, "AB", "", 1, TextDirection::VerticalHorizontal), 5, 11, 17, 29, 17, 31);
  EXPECT_EQ(s.calls, (Calls{"text B 5,19", "text A 5,29"}));

  s.calls.clear();
  ExpectBox(Place(s, "AB", "C", 2, TextDirection::VerticalHorizontal), 5, 11, 29, 29, 29, 31);
  EXPECT_EQ(s.calls, (Calls{"text B 5,19", "text A 5,29", "text C 17,24"}));
}

TEST(CentredStartOffset, ByDirection) {
  // An empty second row measures -S, so one row decides.
  EXPECT_EQ(CentredStartOffset(100, kM, TextDirection::Horizontal, 1, "AB", "", PrintMode::Graphic),
            (100 - 22) / 2);
  EXPECT_EQ(CentredStartOffset(100, kM, TextDirection::Horizontal, 2, "A", "\xb0\xa1\xb0\xa1",
                               PrintMode::Graphic),
            (100 - 42) / 2);
  EXPECT_EQ(CentredStartOffset(100, kM, TextDirection::Vertical, 2, "ABC", "A", PrintMode::Graphic),
            (100 - 36) / 2);
  EXPECT_EQ(CentredStartOffset(100, kM, TextDirection::VerticalHorizontal, 1, "ABC", "",
                               PrintMode::Graphic),
            44);
  EXPECT_EQ(CentredStartOffset(100, kM, TextDirection::VerticalHorizontal, 2, "ABC", "",
                               PrintMode::Graphic),
            38);
  EXPECT_EQ(
      CentredStartOffset(10, kM, TextDirection::Horizontal, 1, "ABCDEF", "", PrintMode::Graphic),
      -30);
}

TEST(PlaceLabelText, GlyphsCentredInTheirCellsAndCovered) {
  // Glyphs 14 wide in 10-wide cells, 8 high in 12-high cells.
  RecordingSurface s(14, 18, 8);
  struct Case {
    TextDirection dir;
    int rows;
    const char* r1;
    const char* r2;
    Calls calls;
    DrawnBox covered;
  };
  const Case cases[] = {
      // Across: y 14 + (12 - 8) / 2; along: x 5 + (10 - 14) / 2 = 3, so the cover starts at 3.
      {TextDirection::Horizontal, 1, "AB", "", {"text A 3,16", "text B 15,16"}, {3, 14, 29, 26}},
      // Turned glyphs sit in the middle of their 12-unit advance: x + 2.
      {TextDirection::Vertical, 1, "AB", "", {"text A 7,27", "text B 19,27"}, {5, 13, 29, 27}},
      {TextDirection::VerticalHorizontal,
       1,
       "AB",
       "",
       {"text B 7,19", "text A 7,35"},
       {5, 5, 17, 35}},
  };
  for (const Case& c : cases) {
    s.calls.clear();
    const TextPlacement p = Place(s, c.r1, c.r2, c.rows, c.dir);
    EXPECT_EQ(s.calls, c.calls) << static_cast<int>(c.dir);
    EXPECT_EQ(p.covered.left, c.covered.left) << static_cast<int>(c.dir);
    EXPECT_EQ(p.covered.top, c.covered.top) << static_cast<int>(c.dir);
    EXPECT_EQ(p.covered.right, c.covered.right) << static_cast<int>(c.dir);
    EXPECT_EQ(p.covered.bottom, c.covered.bottom) << static_cast<int>(c.dir);
  }
  // Nothing drawn: the box as it is.
  const TextPlacement empty = Place(s, "", "", 1, TextDirection::Horizontal);
  EXPECT_EQ(empty.covered.left, empty.left);
  EXPECT_EQ(empty.covered.right, empty.right);
}

TEST(PlaceLabelText, HugeSizesAndLongRowsStayInRange) {
  // 65 535 characters in cells of 65 000 units: the pen would pass the integer's range.
  const std::string row(65535, 'W');
  const PlacementMetrics huge{65000, 130000, 70000, 10};
  for (TextDirection dir :
       {TextDirection::Horizontal, TextDirection::Vertical, TextDirection::VerticalHorizontal}) {
    RecordingSurface s(65000, 130000, 70000);
    const TextPlacement p = PlaceLabelText(s, row, row, 2, dir, huge, 76, 0, PrintMode::Graphic);
    EXPECT_GE(p.xEnd, 0) << static_cast<int>(dir);
    EXPECT_LE(p.xEnd, LAYOUT_FAR) << static_cast<int>(dir);
    EXPECT_LE(p.covered.right, LAYOUT_FAR) << static_cast<int>(dir);
    EXPECT_GE(p.covered.bottom, p.covered.top) << static_cast<int>(dir);
    if (dir == TextDirection::Horizontal) {
      EXPECT_EQ(p.xEnd, LAYOUT_FAR);
    }
    if (dir == TextDirection::VerticalHorizontal) {
      EXPECT_EQ(p.ext, LAYOUT_FAR);
    }
  }
  EXPECT_LT(
      CentredStartOffset(1771, huge, TextDirection::Horizontal, 1, row, "", PrintMode::Graphic), 0);
  EXPECT_LT(CentredStartOffset(1771, huge, TextDirection::Vertical, 1, row, "", PrintMode::Graphic),
            0);
}

}  // namespace
}  // namespace kelvora
