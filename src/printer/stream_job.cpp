// A printer stream sent to the marker as it is: decoded whole before a byte leaves, so that a
// file of anything else never reaches the printer, then sent command by command once per copy.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "print/stream/decode_file.h"
#include "print/stream/stream_replay.h"
#include "printer/marker_jobs.h"
#include "printer/printer_job.h"

namespace kelvora {
namespace {

struct StreamCheck {
  bool whole = true;  // every byte is part of a command
  bool startsWithCommand = false;
  bool graphic = false;  // it holds raster blocks: the pace of a graphic job
  bool empty = true;
  size_t errorAt = 0;
};

enum class Read { Ok, Unreadable, Cancelled };

Read CheckStream(const char* path, PrinterJob& pj, StreamCheck& check) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Read::Unreadable;
  bool cancelled = false;
  const DecodeReadResult r = DecodeFromDescriptor(fd, [&](const DecodedCommand& c) {
    if (check.empty) check.startsWithCommand = c.kind != DecodedCommand::Kind::Text;
    check.empty = false;
    if (c.kind == DecodedCommand::Kind::Error) {
      check.whole = false;
      check.errorAt = c.offset;
      return false;
    }
    check.graphic = check.graphic || c.kind == DecodedCommand::Kind::Raster;
    cancelled = pj.CancelRequested();
    return !cancelled;
  });
  ::close(fd);
  if (cancelled) return Read::Cancelled;
  return r == DecodeReadResult::ReadError ? Read::Unreadable : Read::Ok;
}

}  // namespace

bool PrintStreamJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device) {
  (void)device;
  PrinterJob pj(job);
  const char* path = papplJobGetFilename(job);
  StreamCheck check;
  switch (CheckStream(path, pj, check)) {
    case Read::Cancelled:
      return true;
    case Read::Unreadable:
      return pj.Refuse("cannot read the job's file", PAPPL_JREASON_ERRORS_DETECTED);
    case Read::Ok:
      break;
  }
  if (check.empty) {
    papplLogJob(job, PAPPL_LOGLEVEL_INFO, "Nothing to print.");
    return true;
  }
  if (!check.whole || !check.startsWithCommand) {
    return pj.Refuse("not a Kelvora printer stream" +
                         (check.whole ? std::string(" (it does not begin with a printer command)")
                                      : " (bytes at offset " + std::to_string(check.errorAt) +
                                            " are no printer command)"),
                     PAPPL_JREASON_DOCUMENT_FORMAT_ERROR);
  }

  const int copies = std::max(options != nullptr ? options->copies : 1, 1);
  PrinterJobDialog dialog(job, {});
  MarkerSession session(pj.Port(), dialog, pj);
  const MarkerResult result = session.SendCommands(!check.graphic, [&](CommandSink& sink) {
    for (int copy = 0; copy < copies; ++copy) {
      const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
      if (fd < 0) return Sent::Stop;
      StreamReplay replay(sink);  // each label and text page a unit of the link
      const DecodeReadResult r = DecodeFromDescriptor(
          fd, [&](const DecodedCommand& c) { return replay.Send(c) == Sent::Written; });
      ::close(fd);
      if (r != DecodeReadResult::Ended) return Sent::Stop;
    }
    return Sent::Written;
  });
  return pj.Finish(result);
}

}  // namespace kelvora
