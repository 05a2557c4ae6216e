// How a print job ended, in the words every front end shows at its end: the window's progress
// dialog, kelvora-cli print and the CUPS backend. A job is counted in the units the printer gets
// whole: labels in graphic mode (one raster block of a repeat count R is R labels), pages in text
// mode.
#pragma once

#include <cstdint>
#include <string>

namespace kelvora {

enum class JobEnd {
  Printed,    // every command reached the printer
  Cancelled,  // the user stopped it; it ended after a whole unit
  Stopped,    // the job stopped by itself (a question answered No, no memory, a failed port)
};

struct JobCount {
  bool labels = true;  // labels (graphic mode), else pages (text mode)
  int64_t sent = 0;    // units that reached the printer whole
  int64_t total = 0;   // units of the whole job
};

struct JobOutcome {
  JobEnd end = JobEnd::Printed;
  JobCount count;
  // The printer stopped taking data inside a unit and holds part of it: the next job would be
  // read as the rest of it until the printer is switched off and on.
  bool partial = false;
};

// "打印完毕", "打印已取消：在第 3 个标签（共 12 个）之后停止。", and for a partial unit what to do
// about it on a second line.
std::string JobOutcomeText(const JobOutcome& outcome);

}  // namespace kelvora
