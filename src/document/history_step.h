// One command's change of the pages as one step of the document's history. A command opens a
// HistoryStep before it changes any page; whatever the page store changes until the step ends is
// that step, undone and redone as one.
#pragma once

#include "document/label_document.h"
#include "document/page_history.h"

namespace kelvora {

class HistoryStep {
 public:
  // Quiet: a shortage of memory is not shown but returned by End, for a caller that shows its
  // messages later (an editor's commit).
  enum class Report { TellUser, Quiet };

  HistoryStep(LabelDocument& doc, HistoryStepKind kind, Report report = Report::TellUser);
  // Ends the step; leaving by an exception (the command failed) puts the pages and the modified
  // flag back as they were at its start and keeps no step.
  ~HistoryStep();
  HistoryStep(const HistoryStep&) = delete;
  HistoryStep& operator=(const HistoryStep&) = delete;

  // Ends the step now. True when a shortage of memory made the history forget its steps.
  bool End();

 private:
  bool Finish(PageHistory::EndResult result) noexcept;

  LabelDocument& doc_;
  Report report_;
  int exceptions_;
  bool modified_;
  bool ended_ = false;
};

}  // namespace kelvora
