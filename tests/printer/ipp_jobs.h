// The IPP requests the tests send with ipptool: print a file with job attributes, follow a job
// to its end, cancel it, list the finished ones, change printer settings.
#pragma once

#include <string>
#include <vector>

#include "printer_server.h"

namespace kelvora::testing {

// Print-Job of `file` as `format`; `attributes` are ipptool ATTR lines of the job group
// ("ATTR integer copies 2"). The job's id, or 0 (with the output in `why`).
int PrintFile(const PrinterServer& server, const std::string& printer, const std::string& file,
              const std::string& format, const std::vector<std::string>& attributes,
              std::string* why = nullptr);

struct JobState {
  std::string state;    // "completed", "canceled", "aborted", ... ("" when it cannot be had)
  std::string reasons;  // job-state-reasons
  std::string message;  // job-state-message
};
JobState GetJob(const PrinterServer& server, const std::string& printer, int job);
// Waits until the job has ended (completed, canceled or aborted), however long a loaded machine
// takes; the last state seen.
JobState WaitForEnd(const PrinterServer& server, const std::string& printer, int job);

bool CancelJob(const PrinterServer& server, const std::string& printer, int job);

// Get-Jobs which-jobs=completed: "ID STATE" for every finished job.
std::vector<std::string> FinishedJobs(const PrinterServer& server, const std::string& printer);

// Set-Printer-Attributes with ipptool ATTR lines of the printer group; "" or why it failed.
std::string SetPrinter(const PrinterServer& server, const std::string& printer,
                       const std::vector<std::string>& attributes);

// Get-Printer-Attributes of `names`, as "name" -> "value,value".
std::map<std::string, std::string> PrinterAttributes(const PrinterServer& server,
                                                     const std::string& printer,
                                                     const std::vector<std::string>& names);

// The ready media: the material's type and a size of the marker's list.
std::vector<std::string> ReadyMedia(const std::string& type, int widthHundredths,
                                    int lengthHundredths, const std::string& sizeName);

}  // namespace kelvora::testing
