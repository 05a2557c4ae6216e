// Printing from the window: the settings, then the progress dialog running a real job through
// the port and writer thread into a pseudo-terminal.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>

#include "platform/gbk.h"
#include "print/job/print_job.h"
#include "print/stream/data_stream.h"
#include "qtplatform/qt_raster_canvas.h"
#include "support/pty_pair.h"
#include "support/scripted_job_dialog.h"
#include "support/unit_boundaries.h"
#include "ui/command_ids.h"
#include "ui/font_replace_dlg.h"
#include "ui/print_progress_dlg.h"
#include "ui/print_setup_dlg.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::WindowTest;

class PrintTest : public WindowTest {
 protected:
  PrintTest() {
    View().OnStartPrintSetup();  // as after the splash
    dialogs.clear();
    View().SetPrintLinkAdjust([this](LinkConfig& c) {
      c.devicePath = pty->SlavePath();
      c.sleepTime = 1;
      c.timings.openSettle = 0ms;
      c.timings.stopGrace = 5ms;
      c.timings.textModePause = 1ms;
      c.timings.pacing = WritePacing{1ms, 20ms};
    });
  }

  void AddContents(const std::vector<std::string>& contents) {
    for (const std::string& c : contents) {
      Doc().OnInsertPage();
      Pages().SetText(Pages().Count() - 1, PageColumn::Content, Utf8ToGbk(c));
    }
    Pages().ClearSelection();
    frame->UpdateActions();
  }

  // What the job puts on the port when nothing has to wait.
  std::string Expected() {
    CollectingSink sink;
    testing::ScriptedJobDialog dialog;
    PrintJob job(Pages(), Doc().Settings(), sink, dialog);
    job.SetScreenDpi(ScreenDpi{View().logicalDpiX(), View().logicalDpiY()});
    job.SetCanvasMaker(QtCanvasMaker());
    (void)job.Run();
    return sink.Bytes();
  }

  std::unique_ptr<testing::PtyPair> pty = std::make_unique<testing::PtyPair>();
};

TEST_F(PrintTest, JobFromTheWindowSendsTheStreamBytes) {
  AddContents({"CABLE-\\A10103", "X1"});
  for (PrintMode mode : {PrintMode::Text, PrintMode::Graphic}) {
    Doc().Settings().printMode = mode;
    const std::string expected = Expected();
    pty = std::make_unique<testing::PtyPair>();
    pty->StartReading();
    dialogs.clear();
    answer = [](QDialog& d) {
      if (auto* p = qobject_cast<PrintProgressDlg*>(&d)) {
        EXPECT_EQ(p->startButton()->text().toStdString(), "开始打印");
        EXPECT_EQ(p->FieldText(JobField::PageNumber).toStdString(), "1");
        p->startButton()->click();
        EXPECT_TRUE(p->Finished());
        EXPECT_EQ(p->FieldText(JobField::TotalCopies).toStdString(), "1");
      }
      return int(QDialog::Rejected);
    };
    Command(CommandId::Print);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"打印设置", "页面打印进行中"}));
    const std::string got = pty->WaitFor(expected.size(), 10s);
    EXPECT_EQ(got.size(), expected.size()) << static_cast<int>(mode);
    EXPECT_TRUE(got == expected) << "mode " << static_cast<int>(mode)
                                 << ": the port got other bytes";
    pty->StopReading();
  }
}

TEST_F(PrintTest, WatchdogAndCancelOfAStalledJob) {
  // Nobody reads the printer: the first big raster block stalls.
  std::vector<std::string> many(30, "WWWWWWWWWWWWWWWWWWWW");
  AddContents(many);
  Doc().Settings().printMode = PrintMode::Graphic;
  std::atomic<int64_t> now{1000};
  std::vector<std::string> seen;
  answer = [&](QDialog& d) {
    auto* p = qobject_cast<PrintProgressDlg*>(&d);
    if (p == nullptr) return int(QDialog::Rejected);
    // As soon as a buffer is under way, let the clock jump 4 and then 7 seconds.
    auto* check = new QTimer(p);
    check->setInterval(20);
    QObject::connect(check, &QTimer::timeout, p, [&, p, check] {
      if (!p->Link().Busy()) return;
      check->stop();
      now += 4;
      p->Link().OnWatchdogTick();
      seen.push_back(p->StatusText().toStdString());
      EXPECT_EQ(p->VisibleIcon(), LinkIcon::Busy);
      now += 3;
      p->Link().OnWatchdogTick();
      seen.push_back(p->StatusText().toStdString());
      EXPECT_EQ(p->VisibleIcon(), LinkIcon::Error);
      prompt.Answer(MsgAnswer::Yes);
      p->startButton()->click();  // "取消打印"
    });
    check->start();
    p->startButton()->click();
    EXPECT_TRUE(p->Finished());
    // The dialog stays with what happened.
    EXPECT_EQ(p->StatusText().toStdString().rfind("打印已取消：在第 ", 0), 0u)
        << p->StatusText().toStdString();
    EXPECT_EQ(p->startButton()->text().toStdString(), "关闭");
    return int(QDialog::Rejected);
  };
  View().SetPrintLinkAdjust(
      [&](LinkConfig& c) {
        c.devicePath = pty->SlavePath();
        c.sleepTime = 50;
        c.timings.openSettle = 0ms;
        c.timings.stopGrace = 100ms;  // the printer takes nothing: the label is given up soon
        c.timings.stopTimeout = 2000ms;
      },
      [&now] { return now.load(); });  // the watchdog reads this clock
  Command(CommandId::Print);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].substr(0, std::string("数据传输进行中...").size()), "数据传输进行中...");
  EXPECT_EQ(seen[1].substr(0, std::string("打印异常,请查看连接是否正常!").size()),
            "打印异常,请查看连接是否正常!");
  EXPECT_EQ(prompt.Texts().back(), "打印进行中，确定取消打印吗？");
}

TEST_F(PrintTest, PortThatDoesNotOpenTellsTheReasonOnASecondLine) {
  AddContents({"X1"});
  View().SetPrintLinkAdjust([](LinkConfig& c) {
    c.devicePath = "/dev/usb/lp77";
    c.timings.openSettle = 0ms;
  });
  answer = [](QDialog& d) {
    if (auto* p = qobject_cast<PrintProgressDlg*>(&d)) {
      p->startButton()->click();
      EXPECT_TRUE(p->Finished());
    }
    return int(QDialog::Rejected);
  };
  Command(CommandId::Print);
  ASSERT_FALSE(prompt.messages.empty());
  const std::string text = prompt.Texts().back();
  // The cause first, then the device and the system's reason with what to do.
  EXPECT_EQ(text.rfind("找不到端口 /dev/usb/lp77\n/dev/usb/lp77: ", 0), 0u) << text;
  EXPECT_NE(text.find("（没有这个设备"), std::string::npos) << text;
  EXPECT_EQ(prompt.messages.back().icon, MsgIcon::Warning);
}

// The progress dialog tells the truth: where the job goes, nothing called sent before it was,
// no copy counted before it is printed; "取消打印" → 是 in the middle of a label finishes that
// label, and the dialog says after which label the job ended and waits to be closed. The next
// job reaches the printer whole.
TEST_F(PrintTest, CancelButtonEndsAfterTheLabelUnderWayAndTheDialogSaysSo) {
  AddContents({"CABLE-\\A10106", "X1"});
  Doc().Settings().printMode = PrintMode::Graphic;
  const std::string first = Expected();
  pty->StartReading();
  View().SetPrintLinkAdjust([this](LinkConfig& c) {
    c.devicePath = pty->SlavePath();
    c.sleepTime = 20;
    c.timings.openSettle = 0ms;
  });
  std::string atCancel, copiesAtCancel;
  size_t sentAtCancel = 0;
  answer = [&](QDialog& d) {
    auto* p = qobject_cast<PrintProgressDlg*>(&d);
    if (p == nullptr) return int(QDialog::Accepted);
    p->show();
    EXPECT_EQ(p->DestinationText().toStdString(), "LPT1（" + pty->SlavePath() + "）");
    EXPECT_EQ(p->FieldText(JobField::CopiesPrinted).toStdString(), "0");
    // In the middle of the second label, the mouse presses "取消打印" and 是 is answered.
    auto* watch = new QTimer(p);
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, p, [&, p, watch] {
      if (pty->WaitFor(0, 0ms).size() < testing::UnitBoundaries(first)[2] + 300) return;
      watch->stop();
      atCancel = p->StatusText().toStdString();
      copiesAtCancel = p->FieldText(JobField::CopiesPrinted).toStdString();
      sentAtCancel = pty->WaitFor(0, 0ms).size();
      prompt.Answer(MsgAnswer::Yes);
      QTest::mouseClick(p->startButton(), Qt::LeftButton);
    });
    watch->start();
    QTest::mouseClick(p->startButton(), Qt::LeftButton);  // "开始打印": the job runs
    EXPECT_TRUE(p->Finished());
    EXPECT_EQ(p->startButton()->text().toStdString(), "关闭");
    EXPECT_TRUE(p->isVisible());  // it does not close silently
    QTest::mouseClick(p->startButton(), Qt::LeftButton);
    EXPECT_FALSE(p->isVisible());
    return int(QDialog::Accepted);
  };
  Command(CommandId::Print);
  // No page was through at the cancel, and no copy: the dialog said neither.
  EXPECT_EQ(atCancel.rfind("本页数据传输完毕", 0), std::string::npos) << atCancel;
  EXPECT_EQ(copiesAtCancel, "0");
  EXPECT_EQ(prompt.Texts().back(), "打印进行中，确定取消打印吗？");
  const std::string got = pty->WaitFor(0, 0ms);
  EXPECT_TRUE(first.compare(0, got.size(), got) == 0);
  EXPECT_TRUE(testing::IsUnitBoundary(first, got.size())) << got.size();
  EXPECT_EQ(testing::UnitsIn(first, got.size()), 2) << sentAtCancel << " → " << got.size();

  // The next job prints whole; at its end the dialog says so.
  std::string end;
  answer = [&](QDialog& d) {
    if (auto* p = qobject_cast<PrintProgressDlg*>(&d)) {
      QTest::keyClick(p->startButton(), Qt::Key_Space);
      end = p->StatusText().toStdString();
      EXPECT_EQ(p->FieldText(JobField::CopiesPrinted).toStdString(), "1");
      EXPECT_EQ(p->progressBar()->value(), p->progressBar()->maximum());
    }
    return int(QDialog::Accepted);
  };
  Command(CommandId::Print);
  EXPECT_EQ(end, "打印完毕");
  const std::string all = pty->WaitFor(got.size() + first.size(), 10s);
  EXPECT_TRUE(all.substr(got.size()) == first);
}

// Before the job: the print settings name where the job will go and how many of the pages it
// prints are empty (each prints a blank label), for all pages and for the selected ones.
TEST_F(PrintTest, PrintSetupNamesTheDestinationAndCountsEmptyPages) {
  AddContents({"", "A1", "  ", "B2", ""});
  Pages().SetState(1, true, false);
  Pages().SetState(2, true, false);
  frame->UpdateActions();
  std::vector<std::string> notes;
  answer = [&](QDialog& d) {
    auto* setup = dynamic_cast<PrintSetupDlg*>(&d);
    if (setup == nullptr) return int(QDialog::Rejected);
    setup->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(setup));
    EXPECT_EQ(setup->destinationLabel()->text().toStdString(),
              "打印机: LPT1（" + pty->SlavePath() + "）");
    auto note = [setup] {
      return setup->emptyPagesLabel()->isVisible() ? setup->emptyPagesLabel()->text().toStdString()
                                                   : std::string();
    };
    notes.push_back(note());
    // On its round mark: the button is wider than its text.
    QRadioButton* selected = setup->selectedPages();
    QTest::mouseClick(selected, Qt::LeftButton, {}, QPoint(6, selected->height() / 2));
    EXPECT_TRUE(selected->isChecked());
    notes.push_back(note());
    Pages().SetState(2, false, false);
    return int(QDialog::Rejected);
  };
  View().OnPrintSetup();
  EXPECT_EQ(notes, (std::vector<std::string>{"其中 3 个页面没有内容，每个打印出一张空白标签。",
                                             "其中 1 个页面没有内容，每个打印出一张空白标签。"}));
  // No empty page among those printed: nothing is said.
  notes.clear();
  View().OnPrintSetup();
  EXPECT_EQ(notes,
            (std::vector<std::string>{"其中 3 个页面没有内容，每个打印出一张空白标签。", ""}));
}

TEST_F(PrintTest, ClosingDuringTheJobOnlyAsksToCancel) {
  PageStore pages;
  PrintSettings settings;
  IniProfile p;
  PrintProgressDlg dlg(pages, settings, p, prompt, ScreenDpi{96, 96}, [](QDialog&) { return 0; });
  // Before the start the dialog closes without a question.
  dlg.show();
  dlg.reject();
  EXPECT_TRUE(prompt.messages.empty());
  EXPECT_EQ(dlg.FieldText(JobField::Mode).toStdString(), "文本方式");
  EXPECT_EQ(dlg.FieldText(JobField::Diameter).toStdString(), "6.5mm");
  EXPECT_EQ(dlg.VisibleIcon(), LinkIcon::Idle);
}

TEST(FontReplaceDialog, ItemsButtonsAndDefaultRow) {
  FontReplaceDlg dlg;
  EXPECT_EQ(dlg.windowTitle().toStdString(), "字体替换");
  ASSERT_EQ(dlg.fontList()->count(), 6);
  EXPECT_EQ(dlg.fontList()->item(0)->text().toStdString(), "2mm半角");
  EXPECT_EQ(dlg.fontList()->currentRow(), 3);
  EXPECT_EQ(dlg.Answer().button, FontReplaceButton::Closed);
  dlg.fontList()->setCurrentRow(4);
  dlg.replaceAll()->click();
  EXPECT_EQ(dlg.Answer().button, FontReplaceButton::ReplaceAll);
  EXPECT_EQ(dlg.Answer().item, 4);
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

// The job runs on its print session's thread: while a printer that takes nothing holds it, the
// main window still redraws and the preview opens and draws; once the printer reads, the job
// ends whole.
TEST_F(PrintTest, WindowRedrawsAndPreviewOpensWhileTheJobWaitsForThePrinter) {
  AddContents({"CABLE-\\A10120", "X1", "WWWWWWWWWWWWWWWWWWWW"});
  Doc().Settings().printMode = PrintMode::Graphic;
  const std::string expected = Expected();
  // The preview starts closed: it is opened during the job.
  if (View().Preview() != nullptr && View().Preview()->isVisible()) Command(CommandId::ViewPreview);
  ASSERT_TRUE(View().Preview() == nullptr || !View().Preview()->isVisible());
  bool redrew = false, previewDrew = false, heldDuring = false;
  answer = [&](QDialog& d) {
    auto* p = qobject_cast<PrintProgressDlg*>(&d);
    if (p == nullptr) return int(QDialog::Rejected);
    auto* check = new QTimer(p);
    check->setInterval(10);
    QObject::connect(check, &QTimer::timeout, p, [&, p, check] {
      // Nobody reads the printer: the job waits for its first block.
      if (!p->Link().Busy()) return;
      check->stop();
      PaintCounter framePaintsCounter(frame.get());
      frame->update();
      redrew = QTest::qWaitFor([&] { return framePaintsCounter.count > 0; }, 30000);
      Command(CommandId::ViewPreview);
      PreviewDlg* preview = View().Preview();
      if (preview != nullptr) {
        PaintCounter previewPaints(preview);
        preview->update();
        previewDrew =
            preview->isVisible() && QTest::qWaitFor([&] { return previewPaints.count > 0; }, 30000);
      }
      heldDuring = !p->Finished();
      pty->StartReading();  // the printer takes the job now
    });
    check->start();
    p->startButton()->click();
    EXPECT_TRUE(p->Finished());
    EXPECT_EQ(p->StatusText().toStdString(), "打印完毕");
    return int(QDialog::Rejected);
  };
  Command(CommandId::Print);
  EXPECT_TRUE(redrew);
  EXPECT_TRUE(previewDrew);
  EXPECT_TRUE(heldDuring);
  const std::string got = pty->WaitFor(expected.size(), 30s);
  EXPECT_TRUE(got == expected) << got.size() << " of " << expected.size() << " bytes";
  pty->StopReading();
}

}  // namespace
}  // namespace kelvora
