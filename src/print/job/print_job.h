// The print job: the pages of the document, in text mode as format commands and text that the
// printer stores, in graphic mode as raster blocks, each page once per copy. It runs on the
// thread of its print session (print/session) and sends through a command sink that waits for
// every command (the printer link); the session's front end sees it through the JobDialog.
#pragma once

#include "document/page_store.h"
#include "document/print_settings.h"
#include "print/job/graphic_page_data.h"
#include "print/job/job_dialog.h"
#include "print/job/raster_canvas.h"
#include "print/stream/data_stream.h"

namespace kelvora {

// Print cells the printer stores; a text job prints and clears the store before it would overflow.
inline constexpr int PRINTER_STORE_LIMIT = 2831;

class PrintJob {
 public:
  // The pages, the sink and the dialog must outlive the job; the settings are copied. The fields
  // start as the dialog shows them on opening.
  PrintJob(const PageStore& pages, const PrintSettings& settings, CommandSink& sink,
           JobDialog& dialog);

  // Graphic mode: the screen resolution the view recorded, and the maker of the print canvas.
  void SetScreenDpi(ScreenDpi dpi) { dpi_ = dpi; }
  void SetCanvasMaker(CanvasMaker maker) { makeCanvas_ = std::move(maker); }

  const JobFields& Fields() const { return fields_; }
  // What reached the printer whole so far, of how much (labels or pages).
  const JobCount& Count() const { return count_; }
  // The units the whole job will send: labels in graphic mode, pages in text mode.
  int64_t PlannedUnits() const;

  // RunTextJob or RunGraphicJob by the settings' print mode. Written when the job ran to its
  // end, Stop when it stopped early.
  [[nodiscard]] Sent Run();
  // All (or the selected) pages as text-mode commands, with the store check and its questions,
  // and at the end ESC "I" (unless only data is sent).
  [[nodiscard]] Sent RunTextJob();
  // All (or the selected) pages as raster blocks, in passes, once per copy. Written also when
  // cancelled between pages.
  [[nodiscard]] Sent RunGraphicJob();

 private:
  int PageCount() const;
  int64_t CountGraphicLabels(int pages, int copies) const;
  // The row after `previous` (-1 for the first): the next selected one, or simply the next.
  int NextRow(int previous, int position) const;
  [[nodiscard]] Sent SendClear();
  [[nodiscard]] Sent FlushPrinterStore();
  void ShowPageNumber(int row);
  void Refresh() { dialog_.ShowFields(fields_); }
  // The progress bar and the dialog's count after `units` more reached the printer whole.
  void CountSent(int64_t units);
  void StartProgress(int64_t total);

  const PageStore& pages_;
  const PrintSettings settings_;
  CommandSink& sink_;
  JobDialog& dialog_;
  ScreenDpi dpi_;
  CanvasMaker makeCanvas_;
  JobFields fields_;
  JobCount count_;
  int64_t progressScale_ = 1;  // units per step of the progress bar (an int)
};

}  // namespace kelvora
