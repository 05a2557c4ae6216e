// kelvora-printer: the marker as an IPP Everywhere printer on PAPPL. papplMainloop gives it the
// sub-commands of every printer application (server, add, delete, modify, devices, drivers,
// printers, jobs, submit, status, shutdown, cancel, default, options, ...); one driver, the
// marker; one printer per marker, as many printers as the server serves.
#pragma once

namespace kelvora {

int RunPrinterApp(int argc, char** argv);

}  // namespace kelvora
