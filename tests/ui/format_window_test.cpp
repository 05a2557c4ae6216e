// The format commands in the window, on the real dialogs: a dialog closed changes nothing, the
// font dialog opens on exactly the page's font and its OK without a change keeps the page as it
// was, a refusal among many pages tells what became of the pages before it.
#include <gtest/gtest.h>

#include <QFontDialog>

#include "document/font_descriptor.h"
#include "document/vocabulary.h"
#include "ui/command_ids.h"
#include "ui/format_dlgs.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using testing::WindowTest;

class FormatWindowTest : public WindowTest {
 protected:
  void OnePageSelected(const std::string& font) {
    AddPages(1);
    Pages().SetText(0, PageColumn::Content, "W1");
    Pages().SetText(0, PageColumn::Font, font);
    Doc().History().Clear();
    Doc().SetModified(false);
    ClickCell(0, PageColumn::Number);
    frame->UpdateActions();
  }
  bool NothingChanged() {
    frame->UpdateActions();
    return !Doc().IsModified() && !frame->Action(CommandId::EditUndo)->isEnabled() &&
           frame->Action(CommandId::EditUndo)->text().toStdString() == "撤销(&U)\tCtrl+Z";
  }
};

// Esc, or "关闭", and the dialog has changed nothing: no step to undo, nothing to save.
TEST_F(FormatWindowTest, AClosedDialogIsNoChange) {
  OnePageSelected(gbk::DEFAULT_FONT);
  struct Case {
    CommandId command;
    const char* title;
    std::function<void(QDialog&)> close;
  };
  const std::vector<Case> cases = {
      {CommandId::FormatLength, "长度设置",
       [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {CommandId::FormatRepeat, "页面重复次数",
       [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {CommandId::FormatLength, "长度设置",
       [](QDialog& d) {
         for (QPushButton* b : d.findChildren<QPushButton*>()) {
           if (b->text() == "关闭") b->click();
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    dialogs.clear();
    answer = [&c](QDialog& d) {
      d.show();
      c.close(d);
      return d.result();
    };
    Command(c.command);
    EXPECT_EQ(dialogs, std::vector<std::string>{c.title});
    EXPECT_TRUE(NothingChanged());
  }
}

// In the Chinese window a bold 3 mm printer font opened as "Bold Italic" and OK stored an italic
// screen font; the dialog now opens on the descriptor's weight and slant, and OK without a change
// keeps the page byte for byte.
TEST_F(FormatWindowTest, FontDialogOpensOnThePagesFontAndOkKeepsIt) {
  Doc().Settings().printMode = PrintMode::Graphic;
  const std::string fixed = FixedFontText(4);  // 0,Arial,8,b,3mm全
  for (const std::string& font :
       {fixed, std::string("0,Arial,12,n,i,n,n"), std::string("0,Arial,9,b,i,n,n")}) {
    SCOPED_TRACE(font);
    Pages().Clear();
    OnePageSelected(font);
    const FontDescriptor fd = ParseFontDescriptor(font);
    QFont opened;
    answer = [&opened](QDialog& d) {
      auto& chooser = static_cast<QFontDialog&>(d);
      d.show();
      opened = chooser.currentFont();
      QTest::keyClick(&d, Qt::Key_Return);  // OK, nothing touched
      return d.result();
    };
    Command(CommandId::FormatFont);
    ASSERT_EQ(dialogs.back(), "选择字体");
    EXPECT_EQ(opened.bold(), fd.bold);
    EXPECT_EQ(opened.italic(), fd.italic);
    EXPECT_EQ(opened.pointSize(), fd.pointSize);
    EXPECT_EQ(Pages().GetText(0, PageColumn::Font), font);
    EXPECT_TRUE(NothingChanged());
  }

  // Only the size changed: the stored face name stays, not the stand-in that draws it here.
  answer = [](QDialog& d) {
    auto& chooser = static_cast<QFontDialog&>(d);
    QFont f = chooser.currentFont();
    f.setPointSize(10);
    chooser.setCurrentFont(f);
    d.show();
    QTest::keyClick(&d, Qt::Key_Return);
    return d.result();
  };
  Command(CommandId::FormatFont);
  EXPECT_EQ(Pages().GetText(0, PageColumn::Font), "0,Arial,10,b,i,n,n");
}

TEST_F(FormatWindowTest, ARefusalAmongManyPagesSaysWhatWasChanged) {
  AddPages(4);
  for (int i = 0; i < 4; ++i) Pages().SetText(i, PageColumn::Content, "W1");
  Pages().SetText(3, PageColumn::Content, std::string(48, 'x'));  // no room for a frame
  Doc().SetModified(false);
  ClickCell(0, PageColumn::Number);
  Key(Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(Pages().SelectedCount(), 4);
  Command(CommandId::FrameSquare);
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].text,
            "页面数据超出打印机可打印的区域，格式修改取消！\n"
            "第4页放不下。在它之前的3个选中页面已经修改（撤销一次即可全部恢复）。");
  EXPECT_EQ(Pages().GetText(2, PageColumn::Frame), gbk::FRAME_BOX_TEXT);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Pages().GetText(0, PageColumn::Frame), gbk::FRAME_NONE_TEXT);
  EXPECT_EQ(Pages().GetText(2, PageColumn::Frame), gbk::FRAME_NONE_TEXT);
  EXPECT_FALSE(Doc().IsModified());
}

}  // namespace
}  // namespace kelvora
