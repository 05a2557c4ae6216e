// The marker's one driver: what a printer of it tells IPP clients (formats, media, resolution,
// its settings and job attributes) and which callbacks print its jobs.
#pragma once

#include <pappl/pappl.h>

namespace kelvora {

inline constexpr char DRIVER_NAME[] = "kelvora_marker";
// The printer's own format (its command stream) and the label project file.
inline constexpr char STREAM_FORMAT[] = "application/x-kelvora-stream";
inline constexpr char LABEL_FILE_FORMAT[] = "application/x-kelvora-project";

// Job attributes of a label project file, as kelvora-cli stream's options.
inline constexpr char ATTR_MODE[] = "kelvora-mode";                  // auto | text | graphic
inline constexpr char ATTR_CLEAR[] = "kelvora-clear";                // boolean
inline constexpr char ATTR_REPLACE_FONT[] = "kelvora-replace-font";  // none | 2mm-half | ...
inline constexpr char ATTR_DATA_ONLY[] = "kelvora-data-only";        // boolean
// The printer's pace: its settings, a job's own values are not taken.
inline constexpr char ATTR_SLEEP_TIME[] = "kelvora-sleep-time";  // 50..300 ms
inline constexpr char ATTR_HANDSHAKE[] = "kelvora-handshake";    // boolean

// The keyword of a font replacement item (row 0..5 of the font dialog: "2mm-half", "2mm-full",
// ...); nullptr outside 0..5.
const char* ReplaceFontKeyword(int row);

// The drivers papplMainloop offers (one).
pappl_pr_driver_t* MarkerDrivers(int& count);

// papplMainloop's driver callback: the driver data of a printer on `device_uri`, which must be a
// kelvora: URI (false, and no printer, for anything else).
bool MarkerDriverCallback(pappl_system_t* system, const char* driver_name, const char* device_uri,
                          const char* device_id, pappl_pr_driver_data_t* data, ipp_t** attrs,
                          void* cbdata);

// papplMainloop's auto-add callback: the marker's driver for the ports of the kelvora scheme.
const char* MarkerAutoAdd(const char* device_info, const char* device_uri, const char* device_id,
                          void* cbdata);

}  // namespace kelvora
