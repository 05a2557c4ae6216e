// Codes beside the text: the form as the escapes read it, the code of each label, its check,
// its drawing as whole dots and its place, and the code command.
#include "layout/label_code.h"

#include <gtest/gtest.h>

#include "../document/doc_fixture.h"
#include "document/print_settings.h"
#include "document/vocabulary.h"
#include "layout/cell_change.h"
#include "layout/code_commands.h"
#include "layout/fit_check.h"
#include "layout/label_code_drawing.h"
#include "layout/page_layout.h"
#include "layout/page_text.h"
#include "layout/preview_render.h"

namespace kelvora {
namespace {

using Strings = std::vector<std::string>;
constexpr PrintMode G = PrintMode::Graphic;
constexpr PrintMode T = PrintMode::Text;

LabelCode Made(const std::string& content, int index = 0) {
  const auto code = FindPageCode(content, G);
  EXPECT_TRUE(code) << content;
  MadeCode made = MakeLabelCode(*code, index);
  EXPECT_TRUE(made.code) << content << ": " << made.refusal;
  return made.code ? *made.code : LabelCode{};
}

TEST(LabelCodeText, TextWithoutTheWholeFormReadsAsBefore) {
  // None of these is a code: each shows as it is written, in both modes.
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {{"a\\[b", "a\\[b"},
                        {"\\[qr", "\\[qr"},
                        {"\\[qr:abc", "\\[qr:abc"},
                        {"\\[foo:x\\]", "\\[foo:x\\]"},
                        {"\\[qr,:x\\]", "\\[qr,:x\\]"},
                        {"\\[qr,1234567:a\\]", "\\[qr,1234567:a\\]"},
                        // An escaped backslash before the bracket: one backslash, as always.
                        {"x\\\\[qr:a\\]", "x\\[qr:a\\]"}};
  for (const Case& c : cases) {
    for (PrintMode mode : {G, T}) {
      int count = 0;
      EXPECT_EQ(ExpandPageText(c.text, 0, count, false, {mode, false}), c.shown) << c.text;
      EXPECT_FALSE(HasPageCode(c.text, mode)) << c.text;
    }
  }
}

TEST(LabelCodeText, TheFormShowsNothingAndKeepsItsData) {
  int count = 0;
  EXPECT_EQ(ExpandPageText("X\\[qr:a\\nb\\A10120\\]Y\\A10105", 2, count, false, {G, false}),
            "XY03");
  EXPECT_EQ(count, 5);  // the text's own sequence; the code's data is no text

  // A "\n" in the data breaks no row.
  std::string row1 = "A\\[qr:a\\nb\\]\\nB", row2;
  SplitPageRows(row1, row2, 2, 0, false, {G, false}, nullptr);
  EXPECT_EQ(row1, "A");
  EXPECT_EQ(row2, "B");

  // The page has as many labels as the longer of the text's and the code's counts; the
  // code's sequence does not stop the second row's.
  struct Case {
    std::string content;
    int rows;
    int labels;
    std::string row2;
  };
  const Case cases[] = {
      {"X\\[qr:\\A10105\\]", 1, 5, ""},
      {"X\\A10120\\[qr:\\A10105\\]", 1, 20, ""},
      {"A\\[qr:\\A10105\\]\\nB\\A10102", 2, 5, "B01"},
      {"\\[qr:\\WAC\\]", 1, 3, ""},
  };
  for (const Case& c : cases) {
    std::string r1 = c.content, r2;
    EXPECT_EQ(SplitPageRows(r1, r2, c.rows, 0, false, {G, false}, nullptr), c.labels) << c.content;
    EXPECT_EQ(r2, c.row2) << c.content;
  }

  // Cut and counted: the form is kept whole and counts no character or cell.
  int seq = 0;
  EXPECT_EQ(KeepVisibleChars("AB\\[qr:xyz\\]CD", 3, false, seq, {G, false}), "AB\\[qr:xyz\\]C");
  EXPECT_EQ(CountPrintCells("AB\\[qr:xyz\\]", {T, false}), 2);
}

TEST(LabelCodeText, FindsTheFirstFormWhereverItStands) {
  const auto before = FindPageCode("\\[code128,3:W-\\A10105\\]W", G);
  ASSERT_TRUE(before);
  EXPECT_TRUE(before->before);
  EXPECT_EQ(before->kind, CodeKind::Code128);
  EXPECT_EQ(before->module, 3);
  EXPECT_EQ(before->data, "W-\\A10105");
  EXPECT_EQ(PageCodeCount("\\[code128,3:W-\\A10105\\]W", G), 5);

  const auto after = FindPageCode("W\\[qr:a\\]\\[qr:b\\]", G);
  ASSERT_TRUE(after);
  EXPECT_FALSE(after->before);
  EXPECT_EQ(after->data, "a");
  EXPECT_EQ(after->forms, 2);

  // In graphic mode a character whose second byte is a backslash takes it along.
  EXPECT_FALSE(HasPageCode("\xb1\\[qr:a\\]", G));
  EXPECT_TRUE(HasPageCode("\xb1\\[qr:a\\]", T));
}

TEST(LabelCode, SizesInDotsWithQuietZones) {
  struct Case {
    std::string content;
    int columns, rows, width, height;
  };
  const Case cases[] = {
      // 16 × 16 at 4 dots with its one-module quiet zone: 72 dots, the 76-dot band of 6.5 mm.
      {"\\[datamatrix:ABCDEFGHIJKLM\\]", 16, 16, 72, 72},
      // Rectangular 8 × 18 at 3 dots: 30 dots across, tubes from 3 mm up.
      {"\\[datamatrix-rect,3:X1-01\\]", 18, 8, 60, 30},
      {"\\[qr,3:X1-01\\]", 21, 21, 87, 87},
      {"\\[microqr:M-01\\]", 13, 13, 68, 68},
      // Code 128's bars are 10 modules high, with 10 modules of quiet zone along only.
      {"\\[code128,3:W-01\\]", 79, 1, 297, 30},
  };
  for (const Case& c : cases) {
    const LabelCode code = Made(c.content);
    EXPECT_EQ(code.symbol.columns, c.columns) << c.content;
    EXPECT_EQ(code.symbol.rows, c.rows) << c.content;
    EXPECT_EQ(code.WidthDots(), c.width) << c.content;
    EXPECT_EQ(code.HeightDots(), c.height) << c.content;
  }
  // Each label's code carries its own value.
  EXPECT_NE(Made("\\[qr,3:\\A10120\\]", 0).symbol.dark, Made("\\[qr,3:\\A10120\\]", 1).symbol.dark);
  int count = 0;
  EXPECT_EQ(ExpandCodeData(*FindPageCode("\\[qr:X\\A10120\\]", G), 19, count), "X20");
}

TEST(LabelCode, HostileCodesAreRefusedWithTheirReason) {
  struct Case {
    std::string content;
    std::string refusal;
  };
  const Case cases[] = {
      {"\\[qr,2:A\\]", "模块大小2点不在3至8点之间。"},
      {"\\[qr,999999:A\\]", "模块大小999999点不在3至8点之间。"},
      {"\\[qr:\\]", "代码没有数据。"},
      {"\\[code128:\xd6\xd0\\]",
       "Code 128条码只能编码ASCII字符（字母、数字、空格和符号），数据中有其他字符。"},
      {"\\[microqr:" + std::string(40, '7') + "A" + std::string(40, 'x') + "\\]",
       "数据太长，Micro QR码放不下。"},
      {"\\[qr:X1-01\\]",
       "代码连同空白区高116点（模块大小4点），超出打印带的87点。模块大小为3点时放得下。"},
      {"\\[qr,3:https://example.org/cable/X1-01\\]",
       "代码连同空白区高99点（模块大小3点），超出打印带的87点。模块大小为最小的3点时也放不下："
       "数据太多。"},
      {"\\[datamatrix:" + std::string(400, 'x') + "\\]",
       "代码连同空白区高264点（模块大小4点），超出打印带的87点。模块大小为最小的3点时也放不下："
       "数据太多。"},
  };
  for (const Case& c : cases) {
    const auto code = FindPageCode(c.content, G);
    ASSERT_TRUE(code) << c.content;
    const MadeCode made = MakeLabelCode(*code, 0);
    EXPECT_FALSE(made.code) << c.content;
    EXPECT_EQ(made.refusal, c.refusal) << c.content;
  }
  // Every label is checked: a sequence whose later values no longer fit is refused.
  const std::string counting = "\\[qr,3:ABCDEFGHIJKLMNOPQRSTUVW\\A09599\\]";  // 100 is too many
  EXPECT_TRUE(CheckPageCode(counting, 5, G).refusal.empty());
  EXPECT_EQ(CheckPageCode(counting, 6, G).refusal.substr(0, 9), "代码连");
  EXPECT_EQ(CheckPageCode("\\[qr:a\\]\\[qr:b\\]", 1, G).refusal, "一个页面只能带一个代码。");
}

// A surface that keeps its ink dot by dot and measures every character 10 × 20.
class InkSurface : public DrawSurface {
 public:
  InkSurface(int w, int h) : w_(w), h_(h), ink_(static_cast<size_t>(w * h), 0) {}
  void SelectFont(const FontRequest&) override {}
  void DrawText(int, int, std::string_view) override {}
  TextExtent MeasureText(std::string_view s) override {
    return {10 * static_cast<int>(s.size()), 20};
  }
  void SelectFramePen() override {}
  void RestorePen() override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Arc(int, int, int, int, int, int, int, int) override {}
  void FillBlack(int l, int t, int r, int b) override {
    ++fills;
    for (int y = std::max(t, 0); y < std::min(b, h_); ++y)
      for (int x = std::max(l, 0); x < std::min(r, w_); ++x)
        ink_[static_cast<size_t>(y * w_ + x)] = 1;
  }
  bool Ink(int x, int y) const { return ink_[static_cast<size_t>(y * w_ + x)] != 0; }
  int fills = 0;

 private:
  int w_, h_;
  std::vector<uint8_t> ink_;
};

TEST(LabelCodeDrawing, EveryModuleIsWholeDots) {
  for (const std::string content :
       {"\\[datamatrix:ABCDEFGHIJKLM\\]", "\\[qr,3:X1-01\\]", "\\[code128,3:W-01\\]"}) {
    const LabelCode code = Made(content);
    InkSurface s(400, 120);
    DrawLabelCode(s, CodeOnSurface{&code, 1, 1}, 5, 7);
    const int n = code.module;
    for (int y = 0; y < code.HeightDots(); ++y) {
      for (int x = 0; x < code.WidthDots(); ++x) {
        const int mx = x / n - code.QuietAlong(), my = y / n - code.QuietAcross();
        const bool inside = mx >= 0 && mx < code.symbol.columns && my >= 0 && my < code.RowsDrawn();
        const bool dark = inside && code.symbol.Dark(mx, code.symbol.rows == 1 ? 0 : my);
        ASSERT_EQ(s.Ink(5 + x, 7 + y), dark) << content << " at " << x << "," << y;
      }
    }
    EXPECT_FALSE(s.Ink(4, 7 + code.HeightDots() / 2));
  }
}

TEST(LabelCodeDrawing, TheCodeStandsBesideTheText) {
  const LabelCode after = Made("AB\\[datamatrix:X1-01\\]");  // 14 × 14 modules: 56 dots
  LabelCode before = after;
  before.before = true;
  const PlacementMetrics m{10, 20, 20, 0};
  struct Case {
    const LabelCode* code;
    std::string row;
    DrawnBox box;  // the code's
    int left, right, top, bottom;
  };
  const Case cases[] = {
      {&after, "AB", {20, 10, 76, 66}, 0, 76, 10, 66},
      {&before, "AB", {0, 10, 56, 66}, 0, 76, 10, 66},
      {&after, "", {0, 10, 56, 66}, 0, 56, 10, 66},
  };
  for (const Case& c : cases) {
    InkSurface s(200, 76);
    DrawnBox box;
    const TextPlacement p = PlaceLabelContent(s, c.row, "", 1, TextDirection::Horizontal, m, 76, 0,
                                              G, {c.code, 1, 1}, &box);
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.bottom, c.box.bottom);
    // The whole, which the frame and an automatic length go round.
    EXPECT_EQ(p.covered.left, c.left);
    EXPECT_EQ(p.covered.right, c.right);
    EXPECT_EQ(p.covered.top, c.top);
    EXPECT_EQ(p.covered.bottom, c.bottom);
    EXPECT_EQ(p.ext, 66);
  }
  // Centred: text and code together.
  EXPECT_EQ(CentredStartWithCode(200, m, TextDirection::Horizontal, 1, "AB", "", G, {&after, 1, 1}),
            (200 - 56 - 20) / 2);
  EXPECT_EQ(CentredStartWithCode(200, m, TextDirection::Horizontal, 1, "", "", G, {&after, 1, 1}),
            (200 - 56) / 2);
  // No code: the text's placement, unchanged.
  InkSurface s(200, 76);
  const TextPlacement a =
      PlaceLabelContent(s, "AB", "", 1, TextDirection::Horizontal, m, 76, 3, G, {});
  const TextPlacement b = PlaceLabelText(s, "AB", "", 1, TextDirection::Horizontal, m, 76, 3, G);
  EXPECT_EQ(a.right, b.right);
  EXPECT_EQ(a.covered.bottom, b.covered.bottom);
}

TEST(LabelCodeDrawing, ThePreviewShowsTheCodeAtItsRealSize) {
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] = "AB\\[datamatrix:ABCDEFGHIJKLM\\]";  // 72 dots: 6.1 mm
  page[PageColumn::Frame] = FrameText(FrameShape::Square);
  const PageLayout layout = MakePageLayout(page, T);
  ASSERT_TRUE(layout.code);
  for (int dpi : {150, 96}) {
    InkSurface s(PreviewPx(1600, dpi), PreviewPx(130, dpi));
    const PreviewRender r = RenderPreviewPage(s, layout, 1500, 65, dpi, dpi, T);
    // The code's box: 72 dots in pixels of the screen; the frame and the length take it too.
    const int size = 72 * dpi / 300;
    EXPECT_EQ(r.placement.covered.right - r.placement.xEnd, 0) << dpi;
    EXPECT_EQ(r.placement.ext, (PreviewPx(65, dpi) - size) / 2 + size) << dpi;
    EXPECT_GT(r.frame.right, r.placement.covered.right) << dpi;
    EXPECT_GE(r.lengthTenths * 300 / 254, 72 + 20) << dpi;
    EXPECT_FALSE(r.overflow) << dpi;
  }
}

class CodeFitTest : public testing::DocTest {
 protected:
  CodeFitTest() { doc.SetHooks(&view); }
  testing::RecordingHooks view;
  CharMetricsSource metrics{nullptr, 96, 96};
};

TEST_F(CodeFitTest, TheCodeTakesItsLengthAndIsNeverCut) {
  const std::string form = "\\[datamatrix:X1-01\\]";  // 56 dots: 4.8 mm
  struct Case {
    std::string content;
    std::string length;
    bool fits;
    std::string cut;
    std::string refusal;
  };
  const std::string c10 = std::string(gbk::LENGTH_CENTRE_TEXT) + ",10";
  const std::string c8 = std::string(gbk::LENGTH_CENTRE_TEXT) + ",8";
  const std::string c14 = std::string(gbk::LENGTH_CENTRE_TEXT) + ",14";
  const Case cases[] = {
      {"AB" + form, gbk::LENGTH_AUTO_TEXT, true, "", ""},
      // 40 + 48 leaves 12 of 100: no 3 mm character; the code stays, after the text.
      {"AB" + form, c10, false, form, ""},
      {form + "AB", c14, false, form + "A", ""},
      {"AB" + form, c8, false, "A", "代码连同空白区长4.8毫米，页面长度放不下。"},
      {"AB\\[qr:X1-01\\]", gbk::LENGTH_AUTO_TEXT, false, "AB",
       "代码连同空白区高116点（模块大小4点），超出打印带的87点。模块大小为3点时放得下。"},
      // Cut after the text: a backslash left open there does not join the form.
      {"\\BCD" + form, c14, false, "\\\\" + form, ""},
  };
  for (const Case& c : cases) {
    LabelPage page = LabelPage::NewPage();
    page[PageColumn::Content] = c.content;
    page[PageColumn::Length] = c.length;
    std::string cut, refusal;
    EXPECT_EQ(CheckPageFits(page, PageColumn::Content, c.content, T, metrics, &cut, &refusal),
              c.fits)
        << c.content;
    if (!c.fits) {
      EXPECT_EQ(cut, c.cut) << c.content;
    }
    EXPECT_EQ(refusal, c.refusal) << c.content;
  }
}

TEST_F(CodeFitTest, AnEditWithACodeThatCannotPrintIsRefusedNamingThePage) {
  AddPages({"A", "B"});
  CellEditResult r = EditPageCell(doc, metrics, 1, PageColumn::Content, "B\\[qr,2:x\\]");
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.message, "第2页的代码无法打印：模块大小2点不在3至8点之间。");
  EXPECT_EQ(Column(PageColumn::Content), (Strings{"A", "B"}));
  r = EditPageCell(doc, metrics, 1, PageColumn::Content, "B\\[qr,3:x\\]");
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(r.message, "");
}

TEST_F(CodeFitTest, TheCodeCommandPutsInChangesAndTakesOff) {
  AddPages({"X1-\\A10120", "W\\nK\\[qr:old\\]", "Y"});
  Select({0, 1});
  CodeChoice choice;  // DataMatrix of each page's own text, after it
  ASSERT_TRUE(SetSelectedCode(doc, metrics, choice));
  EXPECT_EQ(Column(PageColumn::Content),
            (Strings{"X1-\\A10120\\[datamatrix:X1-\\A10120\\]", "W\\nK\\[datamatrix:W K\\]", "Y"}));
  EXPECT_TRUE(doc.IsModified());

  // The dialog opens on the first page's code.
  const CodeChoice start = CodeChoiceFor(doc.Pages().GetText(0, PageColumn::Content), T);
  EXPECT_EQ(start.kind, CodeKind::DataMatrix);
  EXPECT_TRUE(start.dataFromText);

  choice.kind = CodeKind::Code128;
  choice.module = 3;
  choice.dataFromText = false;
  choice.data = "C\\A10120";
  choice.before = true;
  ASSERT_TRUE(SetSelectedCode(doc, metrics, choice));
  EXPECT_EQ(Column(PageColumn::Content)[0], "\\[code128,3:C\\A10120\\]X1-\\A10120");

  choice.remove = true;
  ASSERT_TRUE(SetSelectedCode(doc, metrics, choice));
  EXPECT_EQ(Column(PageColumn::Content), (Strings{"X1-\\A10120", "W\\nK", "Y"}));

  // A code that cannot stand on a page ends the command there, naming the page.
  choice = CodeChoice{};
  choice.kind = CodeKind::Qr;
  prompt.Reset();
  EXPECT_FALSE(SetSelectedCode(doc, metrics, choice));
  EXPECT_EQ(prompt.Texts(), (Strings{"第1页的代码无法打印：代码连同空白区高116点（模块大小4点），"
                                     "超出打印带的87点。模块大小为3点时放得下。"}));
  EXPECT_EQ(Column(PageColumn::Content)[0], "X1-\\A10120");
}

}  // namespace
}  // namespace kelvora
