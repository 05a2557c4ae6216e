// The jobs the marker's printer prints, as PAPPL calls them on a job's thread: its own command
// stream, label project files, PNG and JPEG pictures, and PWG (and Apple) raster pages.
#pragma once

#include <pappl/pappl.h>

namespace kelvora {

// A printer stream (the driver's own format): sent as it is, once per copy, only when it decodes
// whole.
bool PrintStreamJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device);

// A label project file (a MIME filter): printed as kelvora-cli print prints it.
bool PrintLabelFileJob(pappl_job_t* job, pappl_device_t* device, void* data);

// A PNG or JPEG picture (a MIME filter): the picture is the label.
bool PrintPictureJob(pappl_job_t* job, pappl_device_t* device, void* data);

// The raster callbacks: every page a label.
bool RasterStartJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device);
bool RasterStartPage(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device,
                     unsigned page);
bool RasterWriteLine(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device,
                     unsigned y, const unsigned char* line);
bool RasterEndPage(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device,
                   unsigned page);
bool RasterEndJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device);

}  // namespace kelvora
