#include "layout/label_drawing.h"

#include <gtest/gtest.h>

#include "print/print_settings.h"
#include "recording_surface.h"

namespace kelvora {
namespace {

using testing::RecordingSurface;
using Calls = std::vector<std::string>;

// Cells of 10 (single) and 20 (double); glyphs measure 8 and 18 so centring shows.
const PlacementMetrics kM{10, 20, 12, 2};

TextPlacement Place(RecordingSurface& s, const std::string& r1, const std::string& r2, int rows,
                    int dir, int matH = 40, int x0 = 5) {
  return PlaceLabelText(s, r1, r2, rows, dir, kM, matH, x0, PRINTMODE_GRAPHIC);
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
  ExpectBox(Place(s, "A\xb0\xa1", "", 1, 0), 5, 14, 37, 26, 39, 12);
  EXPECT_EQ(s.calls, (Calls{"text A 6,14", "text \xb0\xa1 18,14"}));

  s.calls.clear();
  ExpectBox(Place(s, "AB", "C", 2, 0), 5, 8, 27, 32, 29, 24);
  EXPECT_EQ(s.calls, (Calls{"text A 6,8", "text B 18,8", "text C 6,20"}));
}

TEST(PlaceLabelText, VerticalRows) {
  RecordingSurface s(8, 18, 12);
  // One row: column width 10, then 20 from the double-byte character on.
  ExpectBox(Place(s, "A\xb0\xa1" "B", "", 1, 1), 5, 10, 41, 30, 41, 20);
  EXPECT_EQ(s.calls, (Calls{"text A 5,24", "text \xb0\xa1 17,29", "text B 29,24"}));

  s.calls.clear();
  // Two rows: L = (40 - 2) / 2 = 19; row 1 at 19 - 1, row 2 below it.
  ExpectBox(Place(s, "AB", "C", 2, 1), 5, 10, 29, 29, 29, 31);
  EXPECT_EQ(s.calls, (Calls{"text A 5,18", "text B 17,18", "text C 5,29"}));

  s.calls.clear();
  TextPlacement p = Place(s, "", "C", 2, 1);
  EXPECT_EQ(p.top, 40);  // no first row: the material height
}

TEST(PlaceLabelText, UprightColumns) {
  RecordingSurface s(8, 18, 12);
  // "AB": B is drawn first, at the top; A below it.
  ExpectBox(Place(s, "AB", "", 1, 2), 5, 11, 17, 29, 17, 31);
  EXPECT_EQ(s.calls, (Calls{"text B 5,19", "text A 5,29"}));

  s.calls.clear();
  ExpectBox(Place(s, "AB", "C", 2, 2), 5, 11, 29, 29, 29, 31);
  EXPECT_EQ(s.calls, (Calls{"text B 5,19", "text A 5,29", "text C 17,24"}));
}

TEST(CentredStartOffset, ByDirection) {
  // An empty second row measures -S, so one row decides.
  EXPECT_EQ(CentredStartOffset(100, kM, 0, 1, "AB", "", PRINTMODE_GRAPHIC), (100 - 22) / 2);
  EXPECT_EQ(CentredStartOffset(100, kM, 0, 2, "A", "\xb0\xa1\xb0\xa1", PRINTMODE_GRAPHIC),
            (100 - 42) / 2);
  EXPECT_EQ(CentredStartOffset(100, kM, 1, 2, "ABC", "A", PRINTMODE_GRAPHIC), (100 - 36) / 2);
  EXPECT_EQ(CentredStartOffset(100, kM, 2, 1, "ABC", "", PRINTMODE_GRAPHIC), 44);
  EXPECT_EQ(CentredStartOffset(100, kM, 2, 2, "ABC", "", PRINTMODE_GRAPHIC), 38);
  EXPECT_EQ(CentredStartOffset(100, kM, 7, 1, "ABC", "", PRINTMODE_GRAPHIC), 0);
  EXPECT_EQ(CentredStartOffset(10, kM, 0, 1, "ABCDEF", "", PRINTMODE_GRAPHIC), -30);
}

TEST(DrawLabelFrame, EveryKind) {
  struct Case {
    int frame;
    int x1, y1, x2, y2;
    Calls want;
  };
  const Case cases[] = {
      {1, 3, 0, 50, 10,
       {"pen", "move 0,0", "line 54,0", "line 54,12", "line 0,12", "line 0,0", "restore"}},
      // h = 6: round ends reach 6 beyond the text with the whole straight part.
      {2, 20, 0, 50, 10,
       {"pen", "move 20,0", "line 50,0", "move 20,12", "line 50,12", "arc 14,0,26,12 from 20,0 to 20,12",
        "arc 44,0,56,12 from 50,12 to 50,0", "restore"}},
      // T 7, B 42, h 17: straight part shortened by 11 at each end.
      {2, 20, 10, 100, 40,
       {"pen", "move 31,7", "line 89,7", "move 31,42", "line 89,42",
        "arc 14,7,48,42 from 31,7 to 31,42", "arc 72,7,106,42 from 89,42 to 89,7", "restore"}},
      {3, 20, 10, 100, 40,
       {"pen", "move 31,7", "line 89,7", "line 106,24", "line 89,42", "line 31,42", "line 14,25",
        "line 31,7", "restore"}},
      {4, 20, 10, 100, 40,
       {"pen", "move 31,7", "line 104,7", "line 104,42", "line 31,42", "line 14,25", "line 31,7",
        "restore"}},
      {5, 20, 10, 100, 40,
       {"pen", "move 15,7", "line 89,7", "line 106,24", "line 89,42", "line 15,42", "line 15,7",
        "restore"}},
      {0, 20, 10, 100, 40, {}},
      {6, 20, 10, 100, 40, {}},
  };
  for (const auto& c : cases) {
    RecordingSurface s(8, 18, 12);
    DrawLabelFrame(s, c.frame, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(s.calls, c.want) << "frame " << c.frame;
  }
}

}  // namespace
}  // namespace kelvora
