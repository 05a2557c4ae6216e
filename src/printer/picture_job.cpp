// A PNG or JPEG picture on the marker: the picture is the label, on the loaded material.
#include <algorithm>
#include <cstring>

#include "printer/marker_jobs.h"
#include "printer/picture_file.h"
#include "printer/printer_job.h"

namespace kelvora {
namespace {

// Chooses the halftone. A bi-level colour mode always gives a threshold, then the content hint
// decides; with no options, or a hint not listed here, the document format decides.
Halftone HalftoneFor(const pappl_pr_options_t* options, const char* format) {
  if (options != nullptr) {
    if (options->print_color_mode == PAPPL_COLOR_MODE_BI_LEVEL) return Halftone::Threshold;
    switch (options->print_content_optimize) {
      case PAPPL_CONTENT_PHOTO:
        return Halftone::Dither;
      case PAPPL_CONTENT_TEXT:
      case PAPPL_CONTENT_GRAPHIC:
      case PAPPL_CONTENT_TEXT_AND_GRAPHIC:
        return Halftone::Threshold;
      default:
        break;
    }
  }
  // A JPEG is mostly a photo; a PNG mostly text, lines and codes.
  return format != nullptr && std::strcmp(format, "image/jpeg") == 0 ? Halftone::Dither
                                                                     : Halftone::Threshold;
}

}  // namespace

// Reads the print options once, copying what the labels need into target before freeing them. It
// then decodes the picture against the loaded material's width and sends it at the picture's own
// length, not an automatic one, through one marker session.
bool PrintPictureJob(pappl_job_t* job, pappl_device_t* device, void* data) {
  (void)device;
  (void)data;
  PrinterJob pj(job);
  pappl_pr_options_t* options = papplJobCreatePrintOptions(job, 1, false);
  const Halftone halftone = HalftoneFor(options, papplJobGetFormat(job));
  LabelTarget target;
  target.material = pj.Loaded().material;
  target.diameter = pj.Loaded().diameter;
  // A copies value below 1 is sent as 1.
  target.copies = options != nullptr ? std::max(options->copies, 1) : 1;
  target.materialDots = MaterialDots(pj.Loaded().tenths);
  papplJobDeletePrintOptions(options);

  std::string error;
  const std::optional<InkImage> picture =
      ReadPictureLabel(papplJobGetFilename(job), MaterialDots(pj.Loaded().tenths), halftone, error);
  // A file that cannot be read or decoded ends the job as a document-format error, before any
  // marker session is opened.
  if (!picture) return pj.Refuse(error, PAPPL_JREASON_DOCUMENT_FORMAT_ERROR);
  // The whole picture counts as one impression, marked completed only when sending ends as Done.
  papplJobSetImpressions(job, 1);

  PrinterJobDialog dialog(job, {});
  MarkerSession session(pj.Port(), dialog, pj);
  int labels = 0;
  const MarkerResult result = session.SendCommands(false, [&](CommandSink& sink) {
    // labels counts only the labels sent whole, so after a Stop the log shows how many reached the
    // marker.
    return SendPictureLabels(sink, *picture, false, target, &labels);
  });
  papplLogJob(job, PAPPL_LOGLEVEL_INFO, "%d label(s) of %d columns.", labels, picture->columns);
  if (result.end == MarkerEnd::Done) papplJobSetImpressionsCompleted(job, 1);
  return pj.Finish(result);
}

}  // namespace kelvora
