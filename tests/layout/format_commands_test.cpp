#include "layout/format_commands.h"

#include <gtest/gtest.h>

#include "../document/doc_fixture.h"
#include "document/vocabulary.h"
#include "layout/cell_change.h"
#include "support/scoped_language.h"

namespace kelvora {
namespace {

using Strings = std::vector<std::string>;

struct ScriptedDialogs : FormatDialogs {
  std::optional<ChosenFont> font;
  std::optional<LengthChoice> length;
  std::optional<int> repeat;
  std::optional<ChosenFont> fontStart;
  LengthChoice lengthStart;
  int repeatStart = 0;
  int fontCalls = 0;
  std::optional<ChosenFont> ChooseFont(const std::optional<ChosenFont>& start) override {
    ++fontCalls;
    fontStart = start;
    return font;
  }
  std::optional<LengthChoice> ChooseLength(const LengthChoice& start) override {
    lengthStart = start;
    return length;
  }
  std::optional<int> ChooseRepeat(int start) override {
    repeatStart = start;
    return repeat;
  }
};

struct BeepHooks : testing::RecordingHooks {
  int beeps = 0;
  void Beep(int hz, int ms) override {
    EXPECT_EQ(hz, 300);
    EXPECT_EQ(ms, 200);
    ++beeps;
  }
};

class FormatTest : public testing::DocTest {
 protected:
  FormatTest() { doc.SetHooks(&view); }
  BeepHooks view;
  CharMetricsSource metrics{nullptr, 96, 96};
  FormatCommands commands{doc, metrics};
  ScriptedDialogs dialogs;
};

TEST_F(FormatTest, StopsAtTheFirstPageThatDoesNotFit) {
  AddPages({"AB\\nCD", std::string(20, 'x') + "\\n" + "y", "EF\\nGH"});
  doc.Pages().SetText(1, PageColumn::Font, FixedFontText(6));  // 6 mm: two rows cannot fit
  Select({0, 1, 2});
  commands.SetSelectedRows(2);
  EXPECT_EQ(Column(PageColumn::Rows), (Strings{"2", "1", "1"}));
  // The product's message, and what became of the pages before the one refused.
  EXPECT_EQ(prompt.Texts(),
            Strings{"页面数据超出打印机可打印的区域，格式修改取消！\n"
                    "第2页放不下。在它之前的1个选中页面已经修改（撤销一次即可恢复）。"});
  EXPECT_EQ(view.beeps, 1);
  EXPECT_TRUE(doc.IsModified());

  doc.SetSoundOn(false);
  prompt.Reset();
  commands.OnFixedFont(6);
  EXPECT_EQ(prompt.Texts(), Strings{"页面数据超出打印机可打印的区域，字体修改取消！\n"
                                    "第1页放不下，没有页面被修改。"});
  EXPECT_EQ(view.beeps, 1);
}

TEST_F(FormatTest, ARefusalNamesThePageAndCountsThePagesChangedBeforeIt) {
  // 79 pages of which the last is too long for a frame: 78 are changed, one undo takes them back.
  std::vector<std::string> contents(79, "W1");
  contents.back() = std::string(48, 'x');  // fits without a frame only
  AddPages(contents);
  for (int i = 0; i < 79; ++i) doc.Pages().SetState(i, true, i == 0);
  doc.SetModified(false);
  commands.SetSelectedFrame(FrameShape::Square);
  EXPECT_EQ(prompt.Texts(),
            Strings{"页面数据超出打印机可打印的区域，格式修改取消！\n"
                    "第79页放不下。在它之前的78个选中页面已经修改（撤销一次即可全部恢复）。"});
  EXPECT_EQ(doc.Pages().GetText(77, PageColumn::Frame), gbk::FRAME_BOX_TEXT);
  EXPECT_EQ(doc.Pages().GetText(78, PageColumn::Frame), gbk::FRAME_NONE_TEXT);
  EXPECT_EQ(doc.History().UndoCount(), 1u);
  doc.OnEditUndo();
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Frame), gbk::FRAME_NONE_TEXT);
  EXPECT_FALSE(doc.IsModified());

  // Pages that have the value already are not counted as changed, and one page alone gets the
  // product's message alone.
  {
    const ScopedLanguage english(Language::English);
    prompt.Reset();
    doc.Pages().SetText(0, PageColumn::Frame, gbk::FRAME_BOX_TEXT);
    commands.SetSelectedFrame(FrameShape::Square);
    EXPECT_EQ(prompt.Texts(),
              Strings{"The page would not fit the printable area; the format change was "
                      "canceled!\nPage 79 does not fit. The 77 selected pages before it were "
                      "changed (one Undo takes them all back)."});
    prompt.Reset();
    doc.Pages().ClearSelection();
    Select({78});
    commands.SetSelectedFrame(FrameShape::Square);
    EXPECT_EQ(prompt.Texts(), Strings{"The page would not fit the printable area; the format "
                                      "change was canceled!"});
  }
}

TEST_F(FormatTest, AttributesAndFixedFonts) {
  AddPages({"A", ""});
  Select({0, 1});
  commands.SetSelectedRows(3);  // not a row count: one row
  EXPECT_EQ(Column(PageColumn::Rows), (Strings{"1", "1"}));
  commands.SetSelectedFrame(FrameShape::Round);
  EXPECT_EQ(Column(PageColumn::Frame), (Strings{gbk::FRAME_ROUND_TEXT, gbk::FRAME_ROUND_TEXT}));
  commands.SetSelectedSpacing(CharSpacing::Wide);
  EXPECT_EQ(Column(PageColumn::Spacing), (Strings{gbk::SPACING_WIDE_TEXT, gbk::SPACING_WIDE_TEXT}));
  commands.OnFixedFont(1);
  EXPECT_EQ(Column(PageColumn::Font), (Strings{FixedFontText(1), FixedFontText(1)}));
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(FormatTest, Enabling) {
  EXPECT_FALSE(commands.OnUpdateNeedSelection());
  AddPages({"A"});
  Select({0});
  doc.Settings().printMode = PrintMode::Text;
  EXPECT_TRUE(commands.OnUpdateFixedFont());
  EXPECT_FALSE(commands.OnUpdateFormatFont());
  doc.Settings().printMode = PrintMode::Graphic;
  EXPECT_FALSE(commands.OnUpdateFixedFont());
  EXPECT_TRUE(commands.OnUpdateFormatFont());
  commands.OnFixedFont(6);  // disabled: nothing happens
  EXPECT_EQ(Column(PageColumn::Font), Strings{gbk::DEFAULT_FONT});
}

TEST_F(FormatTest, FontDialog) {
  doc.Settings().printMode = PrintMode::Graphic;
  AddPages({"A", "B"});
  Select({0});
  dialogs.font = ChosenFont{0, "Liberation Sans", -16, 400, false, true, false};
  commands.OnFormatFont(dialogs);
  ASSERT_TRUE(dialogs.fontStart.has_value());
  EXPECT_EQ(dialogs.fontStart->faceName, "Arial");
  EXPECT_EQ(dialogs.fontStart->height, -11);
  EXPECT_EQ(Column(PageColumn::Font), (Strings{"0,Liberation Sans,12,n,n,u,n", gbk::DEFAULT_FONT}));

  Select({1, 0});
  dialogs.font.reset();
  doc.SetModified(false);
  commands.OnFormatFont(dialogs);  // several pages: the first one's font; cancelled: no change
  ASSERT_TRUE(dialogs.fontStart.has_value());
  EXPECT_EQ(dialogs.fontStart->faceName, "Liberation Sans");
  EXPECT_EQ(dialogs.fontStart->height, -16);
  EXPECT_TRUE(dialogs.fontStart->underline);
  EXPECT_EQ(Column(PageColumn::Font), (Strings{"0,Liberation Sans,12,n,n,u,n", gbk::DEFAULT_FONT}));
  EXPECT_FALSE(doc.IsModified());
}

// OK on the font the dialog opened with keeps the page's own text byte for byte: the printer
// font of a fixed font's descriptor, the face name as stored, the flags as written.
TEST_F(FormatTest, FontDialogOkWithoutAChangeKeepsThePage) {
  doc.Settings().printMode = PrintMode::Graphic;
  const std::string fixed = std::string("0,Arial,8,b,") + gbk::FIXED_3MM_FULL;
  for (const std::string& font :
       {fixed, std::string("134, Song ,9,B,I"), std::string("0,Arial,8,n,n,n,n")}) {
    SCOPED_TRACE(font);
    doc.Pages().Clear();
    AddPages({"W1"});
    doc.Pages().SetText(0, PageColumn::Font, font);
    Select({0});
    doc.SetModified(false);
    const size_t steps = doc.History().UndoCount();
    dialogs.font.reset();
    commands.OnFormatFont(dialogs);  // the start, to be given back
    ASSERT_TRUE(dialogs.fontStart.has_value());
    dialogs.font = dialogs.fontStart;
    commands.OnFormatFont(dialogs);
    EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Font), font);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.History().UndoCount(), steps);
  }
  // Opened on the descriptor's weight and slant, not on a style name.
  EXPECT_EQ(dialogs.fontStart->weight, 400);
  EXPECT_FALSE(dialogs.fontStart->italic);
}

TEST_F(FormatTest, LengthDialog) {
  AddPages({"ABCDEF", "AB"});
  doc.Pages().SetText(0, PageColumn::Length, std::string(gbk::LENGTH_LEFT_TEXT) + ",30,3");
  Select({0, 1});
  dialogs.length = FormatDialogs::LengthChoice{LengthAlign::Centre, 12, 0};  // centred, 20 mm
  commands.OnFormatLength(dialogs);
  EXPECT_EQ(dialogs.lengthStart.alignment, LengthAlign::Left);
  EXPECT_EQ(dialogs.lengthStart.lengthIndex, 22);
  EXPECT_EQ(dialogs.lengthStart.marginIndex, 1);
  // The first page has 6 characters: 6 × 30 + 40 > 200.
  EXPECT_EQ(prompt.Texts(), Strings{"页面数据超出打印机可打印的区域，长度修改取消！\n"
                                    "第1页放不下，没有页面被修改。"});

  prompt.Reset();
  dialogs.length.reset();  // closed: nothing changes
  doc.SetModified(false);
  commands.OnFormatLength(dialogs);
  EXPECT_EQ(Column(PageColumn::Length),
            (Strings{std::string(gbk::LENGTH_LEFT_TEXT) + ",30,3", gbk::LENGTH_AUTO_TEXT}));
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(FormatTest, RepeatDialog) {
  AddPages({"A", "B"});
  doc.Pages().SetText(0, PageColumn::Repeat, "0");
  Select({0, 1});
  dialogs.repeat = 7;
  commands.OnFormatRepeat(dialogs);
  EXPECT_EQ(dialogs.repeatStart, 1);
  EXPECT_EQ(Column(PageColumn::Repeat), (Strings{"7", "7"}));
  dialogs.repeat.reset();
  doc.Pages().SetText(0, PageColumn::Repeat, "250");
  doc.SetModified(false);
  commands.OnFormatRepeat(dialogs);  // closed: nothing changes
  EXPECT_EQ(Column(PageColumn::Repeat), (Strings{"250", "7"}));
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(FormatTest, CellEdit) {
  AddPages({"short"});
  doc.SetModified(false);
  // Checked before it is written: too long a content is cut to what fits.
  CellEditResult r = EditPageCell(doc, metrics, 0, PageColumn::Content, std::string(60, 'x'));
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Content), std::string(48, 'x'));
  EXPECT_EQ(r.message, "页面数据长度超过打印机限定长度，丢掉多出部分！");
  EXPECT_TRUE(r.beep);
  EXPECT_TRUE(r.changed);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(prompt.messages.empty());  // telling the user is the window's part
  EXPECT_EQ(view.beeps, 0);

  // The cut equals the text before the edit: nothing changes, the user is still told.
  doc.SetModified(false);
  doc.SetSoundOn(false);
  r = EditPageCell(doc, metrics, 0, PageColumn::Content, std::string(49, 'x'));
  EXPECT_FALSE(r.changed);
  EXPECT_FALSE(r.beep);
  EXPECT_FALSE(r.message.empty());
  EXPECT_FALSE(doc.IsModified());

  // A content that was empty is checked as the new one, not as the empty one it replaces.
  doc.Pages().SetText(0, PageColumn::Content, "");
  r = EditPageCell(doc, metrics, 0, PageColumn::Content, std::string(60, 'x'));
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Content), std::string(48, 'x'));

  // A format value under which the page no longer fits is refused; the cell never changes.
  doc.Pages().SetText(0, PageColumn::Content, std::string(47, 'x'));
  doc.Pages().SetText(0, PageColumn::Frame, gbk::FRAME_BOX_TEXT);
  doc.SetModified(false);
  r = EditPageCell(doc, metrics, 0, PageColumn::Spacing, gbk::SPACING_WIDE_TEXT);
  EXPECT_EQ(r.message, "页面数据超出打印机可打印的区域，格式修改取消！");
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Spacing), gbk::SPACING_NARROW_TEXT);
  EXPECT_FALSE(doc.IsModified());

  // One that fits, and the same text again.
  r = EditPageCell(doc, metrics, 0, PageColumn::Repeat, "5");
  EXPECT_TRUE(r.changed);
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(doc.Pages().GetText(0, PageColumn::Repeat), "5");
  EXPECT_TRUE(doc.IsModified());
  doc.SetModified(false);
  EXPECT_FALSE(EditPageCell(doc, metrics, 0, PageColumn::Repeat, "5").changed);
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
}  // namespace kelvora
