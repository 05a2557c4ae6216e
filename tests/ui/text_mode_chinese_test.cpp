// Text mode and Chinese in the window: one question before the job, with buttons that say what
// they do, and a preview that shows the page as the printer will print it.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>

#include "platform/gbk.h"
#include "support/pty_pair.h"
#include "ui/command_ids.h"
#include "ui/preview_dlg.h"
#include "ui/print_progress_dlg.h"
#include "ui/qt_prompt.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::WindowTest;

class TextModeChineseTest : public WindowTest {
 protected:
  TextModeChineseTest() {
    View().OnStartPrintSetup();  // as after the splash
    dialogs.clear();
    View().SetPrintLinkAdjust([this](LinkConfig& c) {
      c.devicePath = pty.SlavePath();
      c.sleepTime = 1;
      c.timings.openSettle = 0ms;
      c.timings.stopGrace = 5ms;
      c.timings.textModePause = 1ms;
      c.timings.pacing = WritePacing{1ms, 20ms};
    });
    for (const char* c : {"控制-01", "W2", "控制-03"}) {
      Doc().OnInsertPage();
      Pages().SetText(Pages().Count() - 1, PageColumn::Content, Utf8ToGbk(c));
    }
    Pages().ClearSelection();
    Doc().Settings().printMode = PrintMode::Text;
    frame->UpdateActions();
  }
  testing::PtyPair pty;
};

TEST_F(TextModeChineseTest, AskedOnceBeforeTheJobStarts) {
  std::string mode;
  answer = [&mode](QDialog& d) {
    if (auto* p = qobject_cast<PrintProgressDlg*>(&d)) {
      mode = p->FieldText(JobField::Mode).toStdString();
      p->startButton()->click();
      EXPECT_TRUE(p->Finished());
    }
    return int(QDialog::Rejected);
  };
  struct Case {
    MsgAnswer answer;
    std::vector<std::string> dialogs;
    const char* mode;
  };
  const Case cases[] = {
      {MsgAnswer::Cancel, {"打印设置"}, ""},
      {MsgAnswer::Yes, {"打印设置", "页面打印进行中"}, "图形方式"},
      {MsgAnswer::No, {"打印设置", "页面打印进行中"}, "文本方式"},
  };
  pty.StartReading();
  for (const Case& c : cases) {
    dialogs.clear();
    prompt.Reset();
    mode.clear();
    prompt.Answer(c.answer);
    Command(CommandId::Print);
    EXPECT_EQ(dialogs, c.dialogs);
    EXPECT_EQ(mode, c.mode);
    // The one message of the job: the question, naming the pages; no word page by page after it.
    ASSERT_EQ(prompt.messages.size(), 1u) << ::testing::PrintToString(prompt.Texts());
    EXPECT_EQ(prompt.messages[0].text.rfind("第1、3页含有汉字。", 0), 0u);
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNoCancel);
    // The document keeps its own mode: graphic was for that job.
    EXPECT_EQ(Doc().Settings().printMode, PrintMode::Text);
  }
  pty.StopReading();
}

TEST(TextModeChineseQuestion, TheButtonsSayWhatTheyDo) {
  QtPrompt prompt;
  QStringList buttons;
  QTimer::singleShot(0, [&buttons] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons()) buttons << b->text();
    box->button(QMessageBox::No)->click();
  });
  MessageRequest ask("第1页含有汉字。", "提示信息", MsgIcon::Question, MsgButtons::YesNoCancel,
                     MsgAnswer::Yes);
  ask.yesText = "图形方式打印";
  ask.noText = "忽略汉字打印";
  EXPECT_EQ(prompt.Message(ask), MsgAnswer::No);
  EXPECT_TRUE(buttons.contains("图形方式打印")) << buttons.join('|').toStdString();
  EXPECT_TRUE(buttons.contains("忽略汉字打印"));
  EXPECT_EQ(buttons.size(), 3);
}

// In text mode the preview shows the page as printed: without the Chinese, a red mark where it
// was, and a note in its status line. In graphic mode the Chinese is drawn.
TEST_F(TextModeChineseTest, PreviewShowsWhatThePrinterPrints) {
  ClickCell(0, PageColumn::Number);
  PreviewDlg* preview = View().Preview();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->ShownPage().has_value());
  EXPECT_EQ(preview->ShownPage()->row1, "-01");
  EXPECT_EQ(preview->StatusLine()->text().toStdString(),
            "文本方式：本页有2个汉字不能打印，打印时将被忽略（红色标记处）。");
  auto red = [preview] {
    const QImage strip = preview->Strip()->Composed();
    int n = 0;
    for (int y = 0; y < strip.height(); ++y) {
      for (int x = 0; x < strip.width(); ++x) {
        const QColor c = strip.pixelColor(x, y);
        n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
      }
    }
    return n;
  };
  EXPECT_GT(red(), 4);

  ClickCell(1, PageColumn::Number);  // "W2": nothing left out
  EXPECT_EQ(preview->StatusLine()->text(), "");
  EXPECT_EQ(red(), 0);

  answer = [](QDialog& d) {
    for (QRadioButton* r : d.findChildren<QRadioButton*>()) {
      if (r->text() == "图形方式") r->click();
    }
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
      if (b->text() == "确定") b->click();
    }
    return d.result();
  };
  Command(CommandId::PrintSetup);
  ASSERT_EQ(Doc().Settings().printMode, PrintMode::Graphic);
  ClickCell(0, PageColumn::Number);
  EXPECT_EQ(GbkToUtf8(preview->ShownPage()->row1), "控制-01");
  EXPECT_EQ(preview->StatusLine()->text(), "");
}

}  // namespace
}  // namespace kelvora
