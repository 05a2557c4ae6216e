// One page, every reader: the preview's layout, the fit check, graphic printing and text printing
// read a page's format through its one typed value, so however its texts are spelt (untrimmed,
// out of range, as a pasted block, a file or built JSON can bring them), what the preview shows
// is what the fit check measures and what both print paths send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/clipboard_block.h"
#include "document/label_format.h"
#include "document/print_settings.h"
#include "document/vocabulary.h"
#include "fake_canvas.h"
#include "layout/fit_check.h"
#include "layout/page_layout.h"
#include "print/job/font_replace.h"
#include "print/job/graphic_page_data.h"
#include "print/job/text_page_data.h"
#include "print/stream/stream_decoder.h"
#include "support/scripted_job_dialog.h"
#include "support/scripted_prompt.h"

namespace kelvora {
namespace {

struct OddText {
  int column;
  std::string text;
};

std::vector<OddText> OddTexts() {
  const std::string centre = gbk::LENGTH_CENTRE_TEXT, left = gbk::LENGTH_LEFT_TEXT;
  return {
      {PageColumn::Rows, " 2"},
      {PageColumn::Rows, "2 "},
      {PageColumn::Rows, "21"},
      {PageColumn::Rows, "2\t"},
      {PageColumn::Rows, "3"},
      {PageColumn::Rows, ""},
      {PageColumn::Direction, std::string(" ") + gbk::DIR_VERT_VERT},
      {PageColumn::Direction, std::string(gbk::DIR_VERT_HORZ) + "  "},
      {PageColumn::Direction, "vertical"},
      {PageColumn::Frame, std::string(" ") + gbk::FRAME_BOX_TEXT},
      {PageColumn::Frame, gbk::FRAME_ROUND_TEXT},
      {PageColumn::Spacing, std::string(gbk::SPACING_WIDE_TEXT) + " "},
      {PageColumn::Spacing, gbk::SPACING_MEDIUM_TEXT},
      {PageColumn::Length, " " + centre + ",40 "},
      {PageColumn::Length, centre + ",200"},
      {PageColumn::Length, centre},
      {PageColumn::Length, left},
      {PageColumn::Length, left + ",30,9"},
      {PageColumn::Length, left + ", 60, 4"},
      {PageColumn::Length, "\xb1\xea\xc7\xa9,40"},  // another word
      {PageColumn::Repeat, " 5"},
      {PageColumn::Repeat, "250"},
      {PageColumn::Repeat, "12ab"},
      {PageColumn::Repeat, "0"},
      {PageColumn::Repeat, "-3"},
      {PageColumn::Font, std::string(gbk::DEFAULT_FONT) + "  "},
      {PageColumn::Font, " 0,Impact,8,n,6mm\xb0\xeb"},
      {PageColumn::Font, "0,Arial,5,b,9mm\xc8\xab"},  // no printer font of that size
      {PageColumn::Font, "3mm\xc8\xab"},              // a printer font's name alone
      {PageColumn::Font, "0,\xb0\xeb,8,n,n,n,n"},     // 半 as a face name
  };
}

// The page with two rows written: whether it fits across the head depends on the rows read.
LabelPage BasePage() {
  LabelPage p = LabelPage::NewPage();
  p[PageColumn::Number] = "1";
  p[PageColumn::Content] = "ABCD\\nEFGH\\A00103";
  p[PageColumn::Font] = FixedFontText(6);  // 6mm全: two rows do not fit across
  return p;
}

// The same page with its format texts as the product writes them.
LabelPage Canonical(const LabelPage& page) {
  const LabelFormat f = ParseLabelFormat(page);
  LabelPage c = page;
  for (int col = PageColumn::Font; col <= PageColumn::Repeat; ++col)
    c[col] = FormatColumnText(f, col);
  return c;
}

void ExpectSameLayout(const PageLayout& a, const PageLayout& b, const std::string& what) {
  EXPECT_EQ(a.row1, b.row1) << what;
  EXPECT_EQ(a.row2, b.row2) << what;
  EXPECT_EQ(a.font, b.font) << what;
  EXPECT_EQ(a.rows, b.rows) << what;
  EXPECT_EQ(a.direction, b.direction) << what;
  EXPECT_EQ(a.frame, b.frame) << what;
  EXPECT_EQ(a.spacing, b.spacing) << what;
  EXPECT_EQ(a.length, b.length) << what;
  EXPECT_EQ(a.repeat, b.repeat) << what;
}

struct FitResult {
  bool fits = false;
  std::string cut;
  bool operator==(const FitResult&) const = default;
};

FitResult Fit(const LabelPage& page, int column, const std::string& proposed, PrintMode mode) {
  CharMetricsSource metrics(nullptr, 96, 96);
  FitResult r;
  r.fits = CheckPageFits(page, column, proposed, mode, metrics, &r.cut);
  return r;
}

std::string TextStream(const LabelPage& page, int* fontAsks) {
  CollectingSink sink;
  testing::ScriptedJobDialog dialog;
  FontReplacementMemory memory;
  EXPECT_EQ(SendTextPage(page, memory, sink, dialog, false), Sent::Written);
  *fontAsks = dialog.fontAsks;
  return sink.Bytes();
}

std::string GraphicStream(const LabelPage& page) {
  testing::FakeCanvas canvas(PRINT_CANVAS_WIDTH, 153);
  CollectingSink sink;
  testing::ScriptedPrompt prompt;
  testing::ScriptedJobDialog dialog;
  GraphicLabelRenderer renderer(canvas, sink, prompt, {96, 96});
  PrintSettings settings;
  settings.printMode = PrintMode::Graphic;
  JobFields fields;
  EXPECT_EQ(SendGraphicPage(page, settings, renderer, dialog, fields), Sent::Written);
  return sink.Bytes();
}

std::vector<std::string> Escapes(const std::string& stream) {
  std::vector<std::string> out;
  for (const DecodedCommand& c : DecodeStream(stream)) {
    if (c.kind == DecodedCommand::Kind::Escape) out.push_back(std::string(1, c.letter) + c.payload);
  }
  return out;
}

TEST(FormatAgreement, EveryReaderReadsAPageAsThePreviewDoes) {
  for (const OddText& odd : OddTexts()) {
    LabelPage page = BasePage();
    page[odd.column] = odd.text;
    const LabelPage canonical = Canonical(page);
    const std::string what = "column " + std::to_string(odd.column) + " \"" + odd.text + "\"";

    for (const PrintMode mode : {PrintMode::Text, PrintMode::Graphic}) {
      // The preview.
      const PageLayout shown = MakePageLayout(page, mode);
      ExpectSameLayout(shown, MakePageLayout(canonical, mode), what);
      // The fit check: of the page as it is, and of the odd text proposed for its column.
      EXPECT_EQ(Fit(page, PageColumn::Content, page[PageColumn::Content], mode),
                Fit(canonical, PageColumn::Content, canonical[PageColumn::Content], mode))
          << what;
      EXPECT_EQ(Fit(BasePage(), odd.column, odd.text, mode).fits,
                Fit(BasePage(), odd.column, canonical[odd.column], mode).fits)
          << what;

      // Graphic printing draws what the preview shows.
      const PrintFormat printed = MakePrintFormat(page, PrintSettings{});
      EXPECT_EQ(printed.rows, shown.rows) << what;
      EXPECT_EQ(printed.direction, shown.direction) << what;
      EXPECT_EQ(printed.frame, shown.frame) << what;
      EXPECT_EQ(printed.spacing, shown.spacing) << what;
      EXPECT_EQ(printed.align, shown.length.align) << what;
      if (shown.length.align != LengthAlign::Auto) {
        EXPECT_EQ(printed.length, shown.length.lengthMm * 10) << what;
      }
      EXPECT_EQ(printed.margin, shown.length.marginMm * 10) << what;
      EXPECT_EQ(printed.repeat, shown.repeat) << what;
      EXPECT_EQ(printed.font, shown.font) << what;
      EXPECT_EQ(printed.fixedFont, shown.font.fixedFont) << what;
    }
    EXPECT_EQ(GraphicStream(page), GraphicStream(canonical)) << what;
    EXPECT_EQ(GraphicPageLabels(page), GraphicPageLabels(canonical)) << what;

    // Text printing sends the format the preview shows.
    int asks = 0, canonicalAsks = 0;
    const std::string stream = TextStream(page, &asks);
    EXPECT_EQ(stream, TextStream(canonical, &canonicalAsks)) << what;
    EXPECT_EQ(asks, canonicalAsks) << what;
    const PageLayout shown = MakePageLayout(page, PrintMode::Text);
    const std::vector<std::string> escapes = Escapes(stream);
    ASSERT_GE(escapes.size(), 8u) << what;
    EXPECT_EQ(escapes[0], "F" + std::to_string(static_cast<int>(shown.direction))) << what;
    EXPECT_EQ(escapes[1], "K" + std::to_string(static_cast<int>(shown.frame))) << what;
    EXPECT_EQ(escapes[3], "G" + std::to_string(shown.rows)) << what;
    EXPECT_EQ(escapes[4], "P" + std::to_string(static_cast<int>(shown.spacing))) << what;
    char repeat[8];
    std::snprintf(repeat, sizeof repeat, "R%03d", shown.repeat);
    EXPECT_EQ(escapes[7], repeat) << what;
    // The printer font the preview draws, or the question for one when it draws a screen font.
    EXPECT_EQ(asks, shown.font.fixedFont == 0 ? 1 : 0) << what;
  }
}

// A pasted block brings the texts as they were copied: the readers agree on them as they stand.
TEST(FormatAgreement, APastedPageReadsAlikeEverywhere) {
  const std::string fields[CLIPBOARD_FIELDS] = {"AB\\nCD",
                                                std::string(gbk::DEFAULT_FONT) + " ",
                                                " 2",
                                                std::string(" ") + gbk::DIR_VERT_HORZ,
                                                gbk::FRAME_ROUND_TEXT,
                                                gbk::SPACING_WIDE_TEXT,
                                                std::string(gbk::LENGTH_CENTRE_TEXT) + ",40 ",
                                                " 3"};
  std::string body;
  for (const std::string& f : fields) body += f + "\r\n";
  ClipboardFieldReader reader(body);
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Number] = "1";
  for (int c = PageColumn::Content; c <= PageColumn::Repeat; ++c) page[c] = reader.Next();
  ASSERT_EQ(page[PageColumn::Rows], " 2");

  const PageLayout shown = MakePageLayout(page, PrintMode::Text);
  EXPECT_EQ(shown.rows, 2);
  EXPECT_EQ(shown.row2, "CD");
  EXPECT_EQ(shown.direction, TextDirection::VerticalHorizontal);
  EXPECT_EQ(MakePrintFormat(page, PrintSettings{}).rows, 2);
  int asks = 0;
  const std::vector<std::string> escapes = Escapes(TextStream(page, &asks));
  ASSERT_GE(escapes.size(), 8u);
  EXPECT_EQ(escapes[0], "F2");
  EXPECT_EQ(escapes[3], "G2");
  EXPECT_EQ(escapes[7], "R003");
  EXPECT_EQ(asks, 0);
}

}  // namespace
}  // namespace kelvora
