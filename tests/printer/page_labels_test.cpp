// Pictures and pages as the marker's labels: where their dots land on the head, how long the
// labels are, and that nothing drawn is lost.
#include <gtest/gtest.h>

#include "print/job/raster_block.h"
#include "print/job/raster_dots.h"
#include "print/stream/stream_decoder.h"
#include "printer/page_labels.h"

namespace kelvora {
namespace {

InkImage Blank(int columns, int rows) {
  InkImage p;
  p.columns = columns;
  p.rows = rows;
  p.ink.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
  return p;
}

void Set(InkImage& p, int column, int row) {
  p.ink[static_cast<size_t>(row) * static_cast<size_t>(p.columns) + static_cast<size_t>(column)] =
      1;
}

// The labels as the printer would draw them.
std::vector<RasterDots> Drawn(const InkImage& p, bool automatic) {
  std::vector<RasterDots> dots;
  for (const std::string& groups : LabelColumnGroups(p, automatic, BandTop(p.rows))) {
    dots.push_back(UnpackRasterGroups(groups));
  }
  return dots;
}

std::vector<std::pair<int, int>> InkDots(const RasterDots& d) {
  std::vector<std::pair<int, int>> at;
  for (int c = 0; c < d.width; ++c) {
    for (int j = 0; j < PRINT_HEAD_DOTS; ++j) {
      if (d.Ink(c, j)) at.emplace_back(c, j);
    }
  }
  return at;
}

TEST(PageLabels, ALabelOf30MillimetresIsSentAsTheProgramSendsIt) {
  // 30 x 6.5 mm at 300 dots per inch.
  InkImage p = Blank(354, 77);
  Set(p, 0, 0);
  Set(p, 351, 76);  // the last column the label's whole groups hold, and the last row
  CollectingSink sink;
  int labels = 0;
  // On a 9 mm flat label, 107 dots wide: centred on the band as the program's labels are.
  ASSERT_EQ(SendPictureLabels(sink, p, false, {2, 1, 3, 107}, &labels), Sent::Written);
  EXPECT_EQ(labels, 1);
  const std::vector<DecodedCommand> commands = DecodeStream(sink.Bytes());
  ASSERT_EQ(commands.size(), 1u);
  ASSERT_EQ(commands[0].kind, DecodedCommand::Kind::Raster);
  // Material 2, diameter 1, 3 copies, (44 + 6) x 128 bytes: the program's own 30 mm label.
  EXPECT_EQ(commands[0].payload, "210306400");
  const RasterDots d = UnpackRasterGroups(commands[0].LabelGroupBytes());
  EXPECT_EQ(d.width, 44 * 8);
  // Centred on the band: the top row on dot (87 - 77) / 2, every row sent.
  EXPECT_EQ(InkDots(d), (std::vector<std::pair<int, int>>{{0, 5}, {351, 81}}));
}

TEST(PageLabels, WherePicturesLieAcrossTheHead) {
  // A material wider than the band reaches past the head's first dot: 9 mm (107 dots) from dot
  // -10, 12 mm (142) from -27; only what lies on the head's dots can be printed.
  EXPECT_EQ(MaterialDots(65), 77);
  EXPECT_EQ(MaterialDots(90), 107);
  EXPECT_EQ(MaterialDots(120), 142);
  EXPECT_EQ(PrintableDots(77), 77);
  EXPECT_EQ(PrintableDots(107), 97);
  EXPECT_EQ(PrintableDots(142), 115);
  struct Case {
    int rows, materialDots, top;
  };
  const Case cases[] = {
      {77, 77, 5},     // a 6.5 mm picture on its tube: the program's own place
      {10, 77, 38},    // smaller: centred on the band
      {77, 107, 5},    // on a wider label, still centred on the band
      {97, 107, 0},    // as wide as the printable dots: from the head's first dot
      {115, 142, 0},   //
      {106, 107, -4},  // wider than the printable dots: the loss shared by both edges
      {77, 0, 5},      // material unknown: the band
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureTop(c.rows, c.materialDots), c.top) << c.rows << " on " << c.materialDots;
  }
}

TEST(PageLabels, APageIsTheLabelTurnedAQuarter) {
  // A page 6 dots wide and 20 lines long: line 0 is the label's last column, x its dot.
  const int width = 6, height = 20;
  std::vector<uint8_t> page(width * height, 0);
  page[0 * width + 0] = 1;             // first line, left edge
  page[(height - 1) * width + 5] = 1;  // last line, right edge
  const InkImage label = LabelFromPageLines(width, height, page);
  EXPECT_EQ(label.columns, height);
  EXPECT_EQ(label.rows, width);
  EXPECT_TRUE(label.Ink(19, 0));
  EXPECT_TRUE(label.Ink(0, 5));
  EXPECT_EQ(std::count(label.ink.begin(), label.ink.end(), 1), 2);
}

TEST(PageLabels, Lengths) {
  struct Case {
    const char* name;
    int columns;
    std::vector<int> inkColumns;
    bool automatic;
    std::vector<int> groups;  // of each label
  };
  const Case cases[] = {
      {"shorter than 8 mm: raised to 8 mm", 50, {10}, false, {11}},
      {"a fixed length drops what is short of a whole group", 100, {99}, false, {12}},
      {"automatic: only what is drawn, in whole groups", 1771, {500, 620}, true, {16}},
      {"automatic and short: 8 mm", 1771, {700}, true, {11}},
      {"automatic without ink: one blank label", 1771, {}, true, {11}},
      {"longer than 150 mm: cut, nothing lost", 4000, {0, 1767, 1768, 3999}, false, {221, 221, 58}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InkImage p = Blank(c.columns, 20);
    for (int column : c.inkColumns) Set(p, column, 3);
    const std::vector<RasterDots> labels = Drawn(p, c.automatic);
    ASSERT_EQ(labels.size(), c.groups.size());
    int inked = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
      EXPECT_EQ(labels[i].width, c.groups[i] * 8) << "label " << i;
      inked += static_cast<int>(InkDots(labels[i]).size());
    }
    if (c.automatic && !c.inkColumns.empty()) {
      EXPECT_EQ(InkDots(labels[0]).front().first, 0) << "the label starts with what is drawn";
    }
    if (std::string(c.name).find("drops") == std::string::npos) {
      EXPECT_EQ(inked, static_cast<int>(c.inkColumns.size()));
    }
  }
}

TEST(PageLabels, CopiesGoInTheProgramsBatchesOfTen) {
  CollectingSink sink;
  ASSERT_EQ(SendPictureLabels(sink, Blank(200, 40), false, {0, 5, 25}), Sent::Written);
  std::vector<std::string> counts;
  for (const DecodedCommand& c : DecodeStream(sink.Bytes()))
    counts.push_back(c.payload.substr(2, 2));
  EXPECT_EQ(counts, (std::vector<std::string>{"10", "10", "05"}));
}

TEST(PageLabels, AStoppedSinkStopsTheLabels) {
  CollectingSink sink;
  sink.CancelAfter(10);
  int labels = -1;
  EXPECT_EQ(SendPictureLabels(sink, Blank(4000, 40), false, {0, 5, 1}, &labels), Sent::Stop);
  EXPECT_EQ(labels, 0);
}

TEST(PageLabels, Halftones) {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      EXPECT_TRUE(IsInk(0, x, y, Halftone::Dither));
      EXPECT_FALSE(IsInk(255, x, y, Halftone::Dither));
    }
  }
  EXPECT_TRUE(IsInk(127, 3, 4, Halftone::Threshold));
  EXPECT_FALSE(IsInk(128, 3, 4, Halftone::Threshold));
  // Mid grey dithers to half ink, evenly over every 4 x 4 block.
  int total = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) total += IsInk(127, x, y, Halftone::Dither);
  }
  EXPECT_EQ(total, 128);
  for (int by = 0; by < 16; by += 4) {
    for (int bx = 0; bx < 16; bx += 4) {
      int block = 0;
      for (int y = by; y < by + 4; ++y) {
        for (int x = bx; x < bx + 4; ++x) block += IsInk(127, x, y, Halftone::Dither);
      }
      EXPECT_EQ(block, 8);
    }
  }
}

}  // namespace
}  // namespace kelvora
