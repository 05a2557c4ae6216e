#include "layout/label_frame.h"

#include <gtest/gtest.h>

#include "document/label_page.h"
#include "document/print_settings.h"
#include "recording_surface.h"

namespace kelvora {
namespace {

using testing::RecordingSurface;
using Calls = std::vector<std::string>;

const FrameBounds kSheet{0, 0, 1000, 1000};

TEST(DrawLabelFrame, EveryKind) {
  struct Case {
    FrameShape frame;
    int x1, y1, x2, y2;
    Calls want;
  };
  const Case cases[] = {
      // At the top left edge the frame's top and square end lie on 0.
      {FrameShape::Square,
       3,
       0,
       50,
       10,
       {"pen", "move 0,0", "line 54,0", "line 54,12", "line 0,12", "line 0,0", "restore"}},
      // h = 6: the round ends are half circles beyond the straight lines, which run 2 past the
      // text.
      {FrameShape::Round,
       20,
       0,
       50,
       10,
       {"pen", "move 18,0", "line 52,0", "move 18,12", "line 52,12",
        "arc 12,0,24,12 from 18,0 to 18,12", "arc 46,0,58,12 from 52,12 to 52,0", "restore"}},
      // T 7, B 42, h 17: the ends reach 8 beyond the lines, not 17.
      {FrameShape::Round,
       20,
       10,
       100,
       40,
       {"pen", "move 18,7", "line 102,7", "move 18,42", "line 102,42",
        "arc 10,7,26,42 from 18,7 to 18,42", "arc 94,7,110,42 from 102,42 to 102,7", "restore"}},
      {FrameShape::Pointed,
       20,
       10,
       100,
       40,
       {"pen", "move 18,7", "line 102,7", "line 110,24", "line 102,42", "line 18,42", "line 10,25",
        "line 18,7", "restore"}},
      {FrameShape::LeftPointed,
       20,
       10,
       100,
       40,
       {"pen", "move 18,7", "line 104,7", "line 104,42", "line 18,42", "line 10,25", "line 18,7",
        "restore"}},
      {FrameShape::RightPointed,
       20,
       10,
       100,
       40,
       {"pen", "move 15,7", "line 102,7", "line 110,24", "line 102,42", "line 15,42", "line 15,7",
        "restore"}},
      // A short text in a tall frame: the points stay outside it, the outline never crosses.
      {FrameShape::Pointed,
       40,
       10,
       44,
       70,
       {"pen", "move 38,7", "line 46,7", "line 54,39", "line 46,72", "line 38,72", "line 30,40",
        "line 38,7", "restore"}},
      {FrameShape::None, 20, 10, 100, 40, {}},
  };
  for (const auto& c : cases) {
    RecordingSurface s(8, 18, 12);
    DrawLabelFrame(s, c.frame, c.x1, c.y1, c.x2, c.y2, FrameMetrics{}, kSheet);
    EXPECT_EQ(s.calls, c.want) << "frame " << static_cast<int>(c.frame);
  }
}

TEST(DrawLabelFrame, StaysInItsBounds) {
  // The printed rows 2..40 and columns 0..105: the lines are held there, the ends shortened
  // (to a straight end where there is no room at all).
  const FrameBounds bounds{0, 2, 105, 40};
  struct Case {
    FrameShape frame;
    int x1, x2;
    Calls want;
    FrameBox box;
  };
  const Case cases[] = {
      {FrameShape::Pointed,
       4,
       100,
       {"pen", "move 2,2", "line 102,2", "line 105,21", "line 102,40", "line 2,40", "line 0,21",
        "line 2,2", "restore"},
       {0, 2, 105, 40}},
      {FrameShape::Round,
       2,
       104,
       {"pen", "move 0,2", "line 105,2", "move 0,40", "line 105,40", "move 0,2", "line 0,40",
        "move 105,2", "line 105,40", "restore"},
       {0, 2, 105, 40}},
      {FrameShape::Square,
       2,
       104,
       {"pen", "move 0,2", "line 105,2", "line 105,40", "line 0,40", "line 0,2", "restore"},
       {0, 2, 105, 40}},
  };
  for (const auto& c : cases) {
    RecordingSurface s(8, 18, 12);
    const FrameBox box = DrawLabelFrame(s, c.frame, c.x1, 0, c.x2, 50, FrameMetrics{}, bounds);
    EXPECT_EQ(s.calls, c.want) << "frame " << static_cast<int>(c.frame);
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
  }
  // Coordinates far beyond any surface are held too.
  const FrameBox far = LabelFrameBox(FrameShape::Square, -LAYOUT_FAR, -LAYOUT_FAR, LAYOUT_FAR,
                                     LAYOUT_FAR, {}, bounds);
  EXPECT_EQ(far.left, 0);
  EXPECT_EQ(far.right, 105);
  EXPECT_TRUE(LabelFrameBox(FrameShape::None, 0, 0, 10, 10, {}, bounds).Empty());
}

TEST(FrameMetrics, ScaleWithTheResolution) {
  // On the printer a screen pixel of 96 dpi is 3.125 dots.
  const FrameMetrics m = ScaledFrameMetrics(300.0f / 96);
  EXPECT_EQ(m.top, 9);
  EXPECT_EQ(m.bottom, 6);
  EXPECT_EQ(m.squareLeft, 15);
  EXPECT_EQ(m.squareRight, 12);
  EXPECT_EQ(m.side, 6);
  EXPECT_EQ(m.reach, 25);
  EXPECT_EQ(m.after, 3);
  // A dense screen never loses a clearance.
  EXPECT_EQ(ScaledFrameMetrics(0.2f).bottom, 1);
}

TEST(FrameLeadIn, TheFrameOfAnAutomaticPageStartsAtZero) {
  // Text 12 high in the middle of 40: T 11, B 28, h 8.
  const PlacementMetrics m{10, 20, 12, 0};
  struct Case {
    FrameShape frame;
    int leadIn;
  };
  const Case cases[] = {{FrameShape::None, 0},         {FrameShape::Square, 5},
                        {FrameShape::Round, 10},       {FrameShape::Pointed, 10},
                        {FrameShape::LeftPointed, 10}, {FrameShape::RightPointed, 5}};
  for (const Case& c : cases) {
    RecordingSurface s(8, 18, 12);
    const int x0 = FrameLeadIn(s, "AB", "", 1, TextDirection::Horizontal, m, 40, PrintMode::Graphic,
                               c.frame, FrameMetrics{}, kSheet);
    EXPECT_EQ(x0, c.leadIn) << static_cast<int>(c.frame);
    EXPECT_TRUE(s.calls.empty()) << static_cast<int>(c.frame);  // measured, not drawn
    const TextPlacement p =
        PlaceLabelText(s, "AB", "", 1, TextDirection::Horizontal, m, 40, x0, PrintMode::Graphic);
    const FrameBox box = LabelFrameBox(c.frame, p.covered.left, p.covered.top, p.covered.right,
                                       p.covered.bottom, FrameMetrics{}, kSheet);
    if (c.frame != FrameShape::None) {
      EXPECT_EQ(box.left, 0) << static_cast<int>(c.frame);
    }
    // The page ends one unit after the text, or after the frame and its blank.
    const int end = AutomaticEnd(p, box, FrameMetrics{});
    EXPECT_EQ(end, c.frame == FrameShape::None ? p.right + 1 : box.right + 2)
        << static_cast<int>(c.frame);
  }
}

}  // namespace
}  // namespace kelvora
