// Codes in print jobs: every module of a label's code reaches the head as N × N dots; a
// graphic job checks its codes before it sends; a text job asks for graphic mode first, or
// prints nothing.
#include <gtest/gtest.h>

#include "document/material_table.h"
#include "fake_canvas.h"
#include "layout/label_code.h"
#include "platform/messages.h"
#include "print/job/graphic_page_data.h"
#include "print/job/print_job.h"
#include "print/job/raster_dots.h"
#include "print/job/text_mode_codes.h"
#include "support/scripted_job_dialog.h"

namespace kelvora {
namespace {

using testing::FakeCanvas;
using testing::ScriptedJobDialog;
using Lines = std::vector<std::string>;

// Appends the pages after the last existing one, each with only its Content set.
void AddPages(PageStore& store, const std::vector<std::string>& contents) {
  std::vector<LabelPage> pages;
  for (size_t i = 0; i < contents.size(); ++i) {
    LabelPage p = LabelPage::NewPage();
    p[PageColumn::Content] = contents[i];
    pages.push_back(std::move(p));
  }
  store.InsertPages(store.Count(), std::move(pages), false);
}

// Every job in this file starts from these settings and varies only the print mode, and in one
// test selectedOnly.
PrintSettings Settings(PrintMode mode) {
  PrintSettings s;
  s.printMode = mode;
  s.material = 0;
  s.diameter = 5;  // 6.5 mm sleeve: 76 dots
  s.diameterTenths = DiameterTenths(0, 5);
  s.clearPrinter = false;
  return s;
}

// The case uses a 16 × 16 symbol with module size 4, and the code is 72 dots across. That is 64
// dots of modules plus one light module of 4 dots on each side, as the loop below checks.
TEST(CodeOnTheHead, EveryModuleIsNByNDotsWhereTheHeadPrintsIt) {
  const std::string content = "X\\[datamatrix:ABCDEFGHIJKLM\\]";  // 16 × 16 at 4: 72 dots
  const LabelCode code = *MakeLabelCode(*FindPageCode(content, PrintMode::Graphic), 0).code;
  FakeCanvas canvas(PRINT_CANVAS_WIDTH, PrintCanvasHeight({96, 96}));
  CollectingSink sink;
  ScriptedJobDialog dialog;
  GraphicLabelRenderer renderer(canvas, sink, dialog, {96, 96});
  LabelPage page = LabelPage::NewPage();
  page[PageColumn::Content] = content;
  renderer.SetFormat(MakePrintFormat(page, Settings(PrintMode::Graphic)));
  ASSERT_EQ(renderer.RenderGraphicLabel("X", "", &code), Sent::Written);

  const RenderedLabel& label = renderer.Last();
  // After the text, centred across the 76-dot tube.
  EXPECT_EQ(label.code.top, 2);
  EXPECT_EQ(label.code.bottom - label.code.top, 72);
  EXPECT_EQ(label.code.right - label.code.left, 72);
  // The code begins at least one dot to the right of the area the text covers.
  EXPECT_GE(label.code.left, label.placement.covered.left + 1);
  // The automatic length ends after the code.
  EXPECT_GE(label.length, label.code.right);
  const RasterDots dots = UnpackRasterGroups(label.columnGroups);
  ASSERT_GE(dots.width, label.code.right);
  for (int y = 0; y < 72; ++y) {
    for (int x = 0; x < 72; ++x) {
      // Dot x belongs to module x / 4 - 1. For example x = 5 gives module 0, while x = 2 gives -1
      // and x = 69 gives 16; both lie outside the symbol and must stay light.
      const int mx = x / 4 - 1, my = y / 4 - 1;
      const bool dark = mx >= 0 && mx < 16 && my >= 0 && my < 16 && code.symbol.Dark(mx, my);
      // Code rectangles are relative to the label, so label.top is added to reach the row in the
      // unpacked raster.
      ASSERT_EQ(dots.Ink(label.code.left + x, label.code.top + y + label.top), dark)
          << x << "," << y;
    }
  }
}

// Runs once with the code after the text and once with it before, and checks that the frame
// encloses both.
TEST(CodeOnTheHead, TheFrameGoesRoundTextAndCode) {
  for (bool before : {false, true}) {
    const std::string form = "\\[datamatrix:X1-01\\]";
    const std::string content = before ? form + "X1" : "X1" + form;
    const LabelCode code = *MakeLabelCode(*FindPageCode(content, PrintMode::Graphic), 0).code;
    FakeCanvas canvas(PRINT_CANVAS_WIDTH, PrintCanvasHeight({96, 96}));
    CollectingSink sink;
    ScriptedJobDialog dialog;
    GraphicLabelRenderer renderer(canvas, sink, dialog, {96, 96});
    LabelPage page = LabelPage::NewPage();
    page[PageColumn::Content] = content;
    page[PageColumn::Frame] = FrameText(FrameShape::Square);
    renderer.SetFormat(MakePrintFormat(page, Settings(PrintMode::Graphic)));
    ASSERT_EQ(renderer.RenderGraphicLabel("X1", "", &code), Sent::Written);
    const RenderedLabel& l = renderer.Last();
    EXPECT_LT(l.frame.left, std::min(l.code.left, l.placement.covered.left)) << before;
    EXPECT_GE(l.frame.right, l.code.right) << before;
    EXPECT_LT(l.frame.top, l.code.top) << before;
    EXPECT_GE(l.frame.bottom, l.code.bottom) << before;
    // Ties order to position. Only when the code comes first does its right edge lie at least 2 ×
    // 34 dots left of the text's right edge.
    EXPECT_EQ(before, l.code.right <= l.placement.covered.right - 2 * 34) << before;
  }
}

// Run checks the codes of every page before sending anything. Two faulty pages stop the job with
// an empty sink and a single prompt that lists both, naming pages from 1.
TEST(CodeJobs, AGraphicJobChecksItsCodesBeforeItSends) {
  PageStore store;
  AddPages(store, {"A", "B\\[qr:X1-01\\]", "C\\[code128:\xd6\xd0\\]", "D\\[qr,3:\\A10103\\]"});
  CollectingSink sink;
  ScriptedJobDialog dialog;
  PrintJob job(store, Settings(PrintMode::Graphic), sink, dialog);
  job.SetCanvasMaker([](int w, int h) { return std::make_unique<FakeCanvas>(w, h); });
  EXPECT_EQ(job.Run(), Sent::Stop);
  EXPECT_EQ(sink.Bytes(), "");
  ASSERT_EQ(dialog.prompt.Texts().size(), 1u);
  EXPECT_EQ(dialog.prompt.Texts()[0],
            "下列页面的代码无法打印，没有打印任何页面：\n"
            "第2页的代码无法打印：代码连同空白区高116点（模块大小4点），超出打印带的87点。"
            "模块大小为3点时放得下。\n"
            "第3页的代码无法打印：Code 128条码只能编码ASCII字符（字母、数字、空格和符号），"
            "数据中有其他字符。");

  // Mended: page 4's sequence gives three labels, each with its code.
  store.SetText(1, PageColumn::Content, "B\\[qr,3:X1-01\\]");
  // Store indices start at 0, so indices 1 and 2 are pages 2 and 3 of the earlier message; page 2
  // now uses module size 3, as that message suggested.
  store.SetText(2, PageColumn::Content, "C\\[code128:C\\]");
  CollectingSink good;
  ScriptedJobDialog quiet;
  PrintJob again(store, Settings(PrintMode::Graphic), good, quiet);
  again.SetCanvasMaker([](int w, int h) { return std::make_unique<FakeCanvas>(w, h); });
  EXPECT_EQ(again.Run(), Sent::Written);
  // A job whose codes all fit asks nothing.
  EXPECT_TRUE(quiet.prompt.Texts().empty());
}

// In text mode AskBeforeTextJob names the pages with codes in one question. Yes switches the
// settings to graphic mode and goes on; No leaves text mode and stops. Graphic mode asks nothing,
// and with selectedOnly only the selected pages are looked at.
TEST(CodeJobs, TextModeNamesThePagesOnceAndOffersGraphicMode) {
  PageStore store;
  AddPages(store, {"A", "B\\[qr,3:B\\]", "C", "\\[code128:D\\]D"});
  const std::string ask =
      "第2、4页带有代码。文本方式用打印机字体打印，不能打印代码。\n改用图形方式打印吗？[是] "
      "用图形方式打印，[否] 不打印。";
  struct Case {
    PrintMode mode;
    bool selectedOnly;
    MsgAnswer answer;
    bool goOn;
    PrintMode modeAfter;
    Lines asked;
  };
  const Case cases[] = {
      {PrintMode::Text, false, MsgAnswer::Yes, true, PrintMode::Graphic, {ask}},
      {PrintMode::Text, false, MsgAnswer::No, false, PrintMode::Text, {ask}},
      {PrintMode::Graphic, false, MsgAnswer::No, true, PrintMode::Graphic, {}},
      // Only the pages printed count: pages 1 and 3 carry none.
      {PrintMode::Text, true, MsgAnswer::No, true, PrintMode::Text, {}},
  };
  // Selects pages 1 and 3, which carry no code, for the selectedOnly case.
  store.SetState(0, true, false);
  store.SetState(2, true, false);
  for (const Case& c : cases) {
    // A fresh prompt for each case, so the recorded questions do not pile up from one case to the
    // next.
    testing::ScriptedPrompt p;
    p.Answer(c.answer);
    PrintSettings s = Settings(c.mode);
    s.selectedOnly = c.selectedOnly;
    EXPECT_EQ(AskBeforeTextJob(store, s, p), c.goOn);
    EXPECT_EQ(s.printMode, c.modeAfter);
    EXPECT_EQ(p.Texts(), c.asked);
  }

  // A text job that reaches its start with codes all the same prints nothing.
  CollectingSink sink;
  ScriptedJobDialog dialog;
  // This job skips AskBeforeTextJob, so the check inside Run stops it before any byte is sent and
  // reports it in the job's own dialog.
  PrintJob job(store, Settings(PrintMode::Text), sink, dialog);
  EXPECT_EQ(job.Run(), Sent::Stop);
  EXPECT_EQ(sink.Bytes(), "");
  EXPECT_EQ(dialog.prompt.Texts(),
            Lines{"第2、4页带有代码，文本方式不能打印代码，没有打印任何页面。请用图形方式打印。"});
}

}  // namespace
}  // namespace kelvora
