/*
 * Runs one command's changes as a history step. The constructor notes the modified flag and the
 * count of uncaught exceptions, then begins the step. The destructor or End closes the step
 * exactly once, and Finish sets the modified flag and warns when the history was dropped.
 */
#include "document/history_step.h"
#include "platform/messages.h"

#include <exception>
#include <new>

namespace kelvora {

HistoryStep::HistoryStep(LabelDocument& doc, HistoryStepKind kind, Report report)
    : doc_(doc),
      report_(report),
      exceptions_(std::uncaught_exceptions()),
      modified_(doc.IsModified()) {
  doc_.History().Begin(kind);
}

HistoryStep::~HistoryStep() {
  if (ended_) return;
  ended_ = true;
  // A count above the one at construction means this step is being unwound by its own command's
  // exception, even when the step was built inside an outer unwind.
  if (std::uncaught_exceptions() > exceptions_) {
    const PageHistory::EndResult r = doc_.History().Abandon();
    // The old flag comes back only when the abandoned changes were actually undone.
    if (r.undone) doc_.SetModified(modified_);
    Finish(r);
  } else {
    Finish(doc_.History().End());
  }
}

bool HistoryStep::End() {
  if (ended_) return false;
  ended_ = true;
  return Finish(doc_.History().End());
}

bool HistoryStep::Finish(PageHistory::EndResult result) noexcept {
  if (result.recorded) doc_.SetModified(true);
  if (result.dropped && report_ == Report::TellUser) {
    // Finish is noexcept and the warning may allocate, so an allocation failure is swallowed.
    try {
      doc_.GetPrompt().Warn(Text(Msg::HistoryDropped));
    } catch (const std::bad_alloc&) {
    }
  }
  return result.dropped;
}

}  // namespace kelvora
