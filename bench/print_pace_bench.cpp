// The pace of a real print job on a pseudo-terminal that reads everything at once: the time per
// command against SleepTime, in the command-line tool's host and in the window's progress
// dialog, and a 30 mm graphic label by default and with the printer's handshake.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <atomic>
#include <chrono>
#include <thread>

#include "document/page_store.h"
#include "platform/gbk.h"
#include "print/job/print_job.h"
#include "print/job/print_start.h"
#include "print/link/headless_link_host.h"
#include "print/stream/printer_commands.h"
#include "qtplatform/qt_raster_canvas.h"
#include "reading_pty.h"
#include "ui/print_progress_dlg.h"

namespace kelvora {
namespace {

using namespace std::chrono_literals;

using bench::ReadingPty;

class QuietPrompt : public JobDialog {
 public:
  MsgAnswer Message(const MessageRequest& r) override { return r.defaultButton; }
  void ShowFields(const JobFields&) override {}
  void SetProgressRange(int) override {}
  void SetProgressPos(int) override {}
  FontReplaceAnswer AskReplacementFont() override { return {}; }
};

// args: SleepTime in ms (0: text mode, 50 ms), handshake. 20 raster groups per iteration.
void BM_CommandPace(benchmark::State& state) {
  ReadingPty pty;
  QuietPrompt prompt;
  HeadlessLinkHost host;
  LinkConfig config;
  config.devicePath = pty.Slave();
  config.sleepTime = static_cast<int>(state.range(0));
  config.textMode = state.range(0) == 0;
  config.handshake = state.range(1) != 0;
  config.timings.openSettle = 0ms;
  PrinterLink link(config, prompt, host);
  link.OpenPrinterPort();
  const PrinterCommand group = RasterGroupCommand(std::string(128, '\x55'));
  constexpr int kCommands = 20;
  for (auto _ : state) {
    for (int i = 0; i < kCommands; ++i) {
      if (SendCommand(link, group) != Sent::Written) state.SkipWithError("the link failed");
    }
  }
  link.ClosePrinterPort();
  // Seconds per command (shown with its prefix: 59.8m is 59.8 ms).
  state.counters["per_command"] = benchmark::Counter(
      kCommands, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CommandPace)
    ->ArgsProduct({{0, 50, 100, 200, 300}, {0, 1}})
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

PageStore Label30mm() {
  PageStore pages;
  LabelPage p = LabelPage::NewPage();
  p[PageColumn::Number] = "1";
  p[PageColumn::Content] = "CABLE-01";
  p[PageColumn::Length] = Utf8ToGbk("居中,30");
  pages.InsertPages(0, {p}, false);
  return pages;
}

// A 30 mm graphic label (3 clear commands, its header and 50 column groups), as the user waits
// for it: opening the port and its settling (none with the handshake), the job, closing. arg:
// handshake.
void BM_Label30mm(benchmark::State& state) {
  ReadingPty pty;
  const PageStore pages = Label30mm();
  PrintSettings settings;
  settings.printMode = PrintMode::Graphic;
  LinkConfig config;
  config.devicePath = pty.Slave();
  config.handshake = state.range(0) != 0;
  for (auto _ : state) {
    QuietPrompt prompt;
    HeadlessLinkHost host;
    PrinterLink link(config, prompt, host);
    PrintJob job(pages, settings, link, prompt);
    job.SetScreenDpi({96, 96});
    job.SetCanvasMaker(QtCanvasMaker());
    if (StartPrintJob(link, job, prompt).result != Sent::Written) {
      state.SkipWithError("the job failed");
    }
  }
}
BENCHMARK(BM_Label30mm)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same label from the window's progress dialog ("开始打印"), whose wait pumps Qt's events.
// args: SleepTime, handshake; the port's settling and the thread's stop grace left out, so the
// time is the commands'.
void BM_WindowLabel30mm(benchmark::State& state) {
  ReadingPty pty;
  const PageStore pages = Label30mm();
  PrintSettings settings;
  settings.printMode = PrintMode::Graphic;
  IniProfile profile;
  QuietPrompt prompt;
  for (auto _ : state) {
    PrintProgressDlg dialog(
        pages, settings, profile, prompt, ScreenDpi{96, 96}, [](QDialog&) { return 0; }, nullptr,
        [&](LinkConfig& c) {
          c.devicePath = pty.Slave();
          c.sleepTime = static_cast<int>(state.range(0));
          c.handshake = state.range(1) != 0;
          c.timings.openSettle = 0ms;
          c.timings.stopGrace = 0ms;
        });
    dialog.OnStartPrint();
  }
  state.counters["per_command"] = benchmark::Counter(
      54, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WindowLabel30mm)
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
