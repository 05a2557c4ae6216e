/*
 * Turns a job's end into its closing text; cancelled and stopped jobs name the sent and total
 * counts in labels or pages.
 */
#include "print/job/job_outcome.h"

#include "platform/messages.h"

namespace kelvora {

std::string JobOutcomeText(const JobOutcome& o) {
  const auto sent = static_cast<long long>(o.count.sent);
  const auto total = static_cast<long long>(o.count.total);
  const bool labels = o.count.labels;
  std::string text;
  switch (o.end) {
    case JobEnd::Printed:
      text = Text(Msg::JobEndPrinted);
      break;
    case JobEnd::Cancelled:
      text = Format(labels ? Msg::JobEndCancelledLabels : Msg::JobEndCancelledPages, sent, total);
      break;
    case JobEnd::Stopped:
      text = Format(labels ? Msg::JobEndStoppedLabels : Msg::JobEndStoppedPages, sent, total);
      break;
  }
  if (o.partial) {
    // The partial unit follows the last whole one, so 3 labels sent names label 4.
    text += "\n" + Format(labels ? Msg::JobPartialLabel : Msg::JobPartialPage, sent + 1);
  }
  return text;
}

}  // namespace kelvora
