#include "print/job/print_job.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "layout/page_text.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "print/job/text_mode_codes.h"
#include "print/job/text_page_data.h"
#include "print/stream/printer_commands.h"

namespace kelvora {

PrintJob::PrintJob(const PageStore& pages, const PrintSettings& settings, CommandSink& sink,
                   JobDialog& dialog)
    : pages_(pages),
      settings_(settings),
      sink_(sink),
      dialog_(dialog),
      fields_(InitialJobFields(settings)) {}

Sent PrintJob::Run() {
  return settings_.printMode == PrintMode::Text ? RunTextJob() : RunGraphicJob();
}

int PrintJob::PageCount() const {
  return settings_.selectedOnly ? pages_.SelectedCount() : pages_.Count();
}

int PrintJob::NextRow(int previous, int position) const {
  if (settings_.selectedOnly) return pages_.NextSelected(previous);
  return position >= 0 && position < pages_.Count() ? position : -1;
}

Sent PrintJob::SendClear() {
  SinkUnit unit(sink_);
  for (int i = 0; i < 3; ++i) {
    if (SendCommand(sink_, ClearCommand()) != Sent::Written) return Sent::Stop;
  }
  return unit.Done();
}

void PrintJob::StartProgress(int64_t total) {
  count_.sent = 0;
  count_.total = total;
  progressScale_ = total / std::numeric_limits<int>::max() + 1;
  dialog_.SetProgressRange(static_cast<int>(total / progressScale_));
  dialog_.SetProgressPos(0);
}

void PrintJob::CountSent(int64_t units) {
  count_.sent += units;
  dialog_.SetProgressPos(static_cast<int>(count_.sent / progressScale_));
  dialog_.ShowUnitsSent(count_);
}

// A page number is ASCII digits: the same in GBK and UTF-8.
void PrintJob::ShowPageNumber(int row) { fields_.pageNumber = PageNumberText(row); }

Sent PrintJob::FlushPrinterStore() {
  if (dialog_.AskYesNo(Text(Msg::StoreFull)) != MsgAnswer::Yes) return Sent::Stop;
  if (!settings_.dataOnly) {
    if (SendCommand(sink_, PrintCommand(settings_.material, settings_.diameter,
                                        settings_.copies)) != Sent::Written) {
      return Sent::Stop;
    }
    dialog_.Inform(Text(Msg::CloseWhenPrinted));
  } else if (dialog_.AskYesNo(Text(Msg::ClearStore)) != MsgAnswer::Yes) {
    return Sent::Stop;
  }
  return SendClear();
}

Sent PrintJob::RunTextJob() {
  // Whoever starts a text job asks first (AskBeforeTextJob); codes that reach it anyway are
  // refused whole rather than printed as their letters.
  if (const std::vector<int> coded = PagesWithCodes(pages_, settings_); !coded.empty()) {
    dialog_.Warn(TextModeCodesRefusal(coded));
    return Sent::Stop;
  }
  const int count = PageCount();
  count_.labels = false;
  StartProgress(count);
  if (settings_.clearPrinter && SendClear() != Sent::Written) return Sent::Stop;

  FontReplacementMemory memory;
  const TextRules rules{PrintMode::Text, false};
  int stored = 0;  // print cells in the printer's store
  int row = -1;
  for (int i = 0; !sink_.IsCancelled() && i < count; ++i) {
    row = NextRow(row, i);
    if (row < 0) break;
    const PageRef page = pages_.View(row);
    ShowPageNumber(row);
    Refresh();
    const int cells = CountPrintCells(page[PageColumn::Content], rules);
    if (stored + cells > PRINTER_STORE_LIMIT) {
      if (FlushPrinterStore() != Sent::Written) return Sent::Stop;
      stored = cells;
    } else {
      stored += cells;
    }
    if (SendTextPage(page, memory, sink_, dialog_, !settings_.withoutChinese) != Sent::Written) {
      return Sent::Stop;
    }
    CountSent(1);
    dialog_.ShowPageSent();
  }
  // Also after a cancel, so that the stored pages print; the cancelled sink refuses it.
  if (!settings_.dataOnly && SendCommand(sink_, PrintCommand(settings_.material, settings_.diameter,
                                                             settings_.copies)) != Sent::Written) {
    return Sent::Stop;
  }
  // The printer prints the copies once told to; data alone prints nothing.
  if (!settings_.dataOnly) fields_.copiesPrinted = settings_.copies;
  Refresh();
  return Sent::Written;
}

int64_t PrintJob::CountGraphicLabels(int pages, int copies) const {
  int64_t labels = 0;
  for (int i = 0, row = -1; i < pages; ++i) {
    row = NextRow(row, i);
    if (row < 0) break;
    labels += GraphicPageLabels(pages_.View(row));
  }
  return labels * copies;
}

int64_t PrintJob::PlannedUnits() const {
  if (settings_.printMode == PrintMode::Text) return PageCount();
  return CountGraphicLabels(PageCount(), std::max(settings_.copies, 1));
}

Sent PrintJob::RunGraphicJob() {
  // A code that cannot be printed stops the job before its first label, not halfway.
  if (const std::string problems = GraphicCodeProblems(pages_, settings_); !problems.empty()) {
    dialog_.Warn(problems);
    return Sent::Stop;
  }
  std::unique_ptr<RasterCanvas> canvas;
  if (makeCanvas_) canvas = makeCanvas_(PRINT_CANVAS_WIDTH, PrintCanvasHeight(dpi_));
  if (!canvas) {
    dialog_.Warn(Text(Msg::NoRenderMemory));
    return Sent::Stop;
  }
  const int count = PageCount();
  const int copies = std::max(settings_.copies, 1);
  const int pagesToSend = count * copies;
  count_.labels = true;
  StartProgress(CountGraphicLabels(count, copies));
  Refresh();
  if (settings_.clearPrinter && SendClear() != Sent::Written) return Sent::Stop;

  GraphicLabelRenderer renderer(*canvas, sink_, dialog_, dpi_);
  renderer.SetLabelsSentHook([this](int labels) { CountSent(labels); });
  int position = 0;  // within the current pass over the pages
  int sent = 0;
  int row = -1;
  while (!sink_.IsCancelled()) {
    if (position >= count) {
      // The next pass starts at the first page.
      position = 0;
      row = -1;
    }
    row = NextRow(row, position);
    if (row < 0) return Sent::Written;
    ShowPageNumber(row);
    Refresh();
    if (SendGraphicPage(pages_.Page(row), settings_, renderer, dialog_, fields_) != Sent::Written) {
      return Sent::Stop;
    }
    dialog_.ShowPageSent();
    ++position;
    ++sent;
    // A copy is printed once its pass over the pages is through.
    fields_.copiesPrinted = count > 0 ? sent / count : 0;
    Refresh();
    if (sent >= pagesToSend) return Sent::Written;
  }
  return Sent::Written;  // cancelled between pages
}

}  // namespace kelvora
