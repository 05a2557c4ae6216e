// What a print job needs from whoever shows it (its print session, which turns the calls into
// events and requests; a test): its fields and progress bar, its messages and questions, and the
// font replacement dialog. The job calls these on its own thread, between commands.
#pragma once

#include <optional>
#include <string>

#include "document/print_settings.h"
#include "platform/prompt.h"
#include "print/job/job_outcome.h"

namespace kelvora {

// Texts of the progress dialog (UTF-8, exactly as shown).
// The start button pressed again while the job runs, and the close box during the job.

// The read-only fields of the progress dialog, all UTF-8.
struct JobFields {
  std::string printMode;         // "文本方式" or "图形方式"
  std::string material;          // material name of the material table
  std::string diameter;          // "6.5mm"
  int totalCopies = 1;           // the job's copies
  // Copies that reached the printer whole: a graphic job counts its passes over the pages, a text
  // job its copies once the printer was told to print them (none with data only).
  int copiesPrinted = 0;
  std::string pageNumber = "1";  // number column of the page being sent
  int sequenceNumber = 1;        // graphic job: label within the page's sequence (from 2 on)

  bool operator==(const JobFields&) const = default;
};

// The fields when the dialog opens.
JobFields InitialJobFields(const PrintSettings& settings);

// How the font replacement dialog "字体替换" was closed, and the list row selected then.
enum class FontReplaceButton { ReplaceCurrent, ReplaceAll, Closed };
struct FontReplaceAnswer {
  FontReplaceButton button = FontReplaceButton::Closed;
  int item = 3;  // row of the six items (0..5); the dialog opens on row 3, "3mm全角"
};

class JobDialog : public Prompt {
 public:
  // Shows the fields as they are now (the job's "refresh").
  virtual void ShowFields(const JobFields& fields) = 0;
  // The progress bar runs from 0 to `maximum`.
  virtual void SetProgressRange(int maximum) = 0;
  virtual void SetProgressPos(int position) = 0;
  // Runs the font replacement dialog modally over the progress dialog (texts and items in
  // font_replace.h) and tells how it was closed.
  virtual FontReplaceAnswer AskReplacementFont() = 0;
  // The wait cursor while a graphic page is drawn and sent.
  virtual void SetWaitCursor(bool on) { (void)on; }
  // A page has been sent whole (every label of it, or its text page).
  virtual void ShowPageSent() {}
  // Units (labels or pages, see job_outcome.h) that reached the printer whole so far.
  virtual void ShowUnitsSent(const JobCount& count) { (void)count; }

  // Prompt: Message() carries every message and question of the job. A job chooses no files.
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }
};

}  // namespace kelvora
