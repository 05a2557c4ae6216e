// The window while a job runs on its print session's thread: a printer that takes nothing holds
// the job, and meanwhile the main window still redraws and the preview opens and draws; once
// the printer reads, the job ends whole.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <chrono>

#include "platform/gbk.h"
#include "print/job/print_job.h"
#include "print/stream/data_stream.h"
#include "qtplatform/qt_raster_canvas.h"
#include "support/pty_pair.h"
#include "support/scripted_job_dialog.h"
#include "ui/command_ids.h"
#include "ui/print_progress_dlg.h"
#include "window_fixture.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::WindowTest;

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

class PrintResponsiveTest : public WindowTest {
 protected:
  PrintResponsiveTest() {
    View().OnStartPrintSetup();  // as after the splash
    for (const char* c : {"CABLE-\\A10120", "X1", "WWWWWWWWWWWWWWWWWWWW"}) {
      Doc().OnInsertPage();
      Pages().SetText(Pages().Count() - 1, PAGECOL_CONTENT, Utf8ToGbk(c));
    }
    Pages().ClearSelection();
    frame->UpdateActions();
    Doc().Settings().printMode = PRINTMODE_GRAPHIC;
    View().SetPrintLinkAdjust([this](LinkConfig& c) {
      c.devicePath = pty.SlavePath();
      c.sleepTime = 1;
      c.timings.openSettle = 0ms;
      c.timings.pacing = WritePacing{1ms, 20ms};
    });
  }

  std::string Expected() {
    CollectingSink sink;
    testing::ScriptedJobDialog dialog;
    PrintJob job(Pages(), Doc().Settings(), sink, dialog);
    job.SetScreenDpi(ScreenDpi{View().logicalDpiX(), View().logicalDpiY()});
    job.SetCanvasMaker(QtCanvasMaker());
    job.Run();
    return sink.Bytes();
  }

  testing::PtyPair pty;
};

TEST_F(PrintResponsiveTest, WindowRedrawsAndPreviewOpensWhileTheJobWaitsForThePrinter) {
  const std::string expected = Expected();
  // The preview starts closed: it is opened during the job.
  if (View().Preview() != nullptr && View().Preview()->isVisible()) Command(ID_VIEW_PREVIEW);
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
      Command(ID_VIEW_PREVIEW);
      PreviewDlg* preview = View().Preview();
      if (preview != nullptr) {
        PaintCounter previewPaints(preview);
        preview->update();
        previewDrew =
            preview->isVisible() && QTest::qWaitFor([&] { return previewPaints.count > 0; }, 30000);
      }
      heldDuring = !p->Finished();
      pty.StartReading();  // the printer takes the job now
    });
    check->start();
    p->startButton()->click();
    EXPECT_TRUE(p->Finished());
    EXPECT_EQ(p->StatusText().toStdString(), "打印完毕");
    return int(QDialog::Rejected);
  };
  Command(ID_PRINT);
  EXPECT_TRUE(redrew);
  EXPECT_TRUE(previewDrew);
  EXPECT_TRUE(heldDuring);
  const std::string got = pty.WaitFor(expected.size(), 30s);
  EXPECT_TRUE(got == expected) << got.size() << " of " << expected.size() << " bytes";
  pty.StopReading();
}

}  // namespace
}  // namespace kelvora
