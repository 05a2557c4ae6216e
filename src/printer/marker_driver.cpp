/*
 * Defines the marker driver for PAPPL. MarkerDriverCallback checks the device URI and attaches a
 * MarkerState per printer. It fills the driver data with the job callbacks, a 300 dpi one-bit
 * raster, the marker's media and the vendor attributes. MarkerAutoAdd picks this driver for any
 * URI that names a printer port. ReplaceFontKeyword shares the replace-font keyword table with the
 * job arguments.
 */
#include "printer/marker_driver.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/link_pace.h"
#include "printer/marker_device.h"
#include "printer/marker_jobs.h"
#include "printer/marker_media.h"
#include "printer/marker_state.h"
#include "printer/page_labels.h"

namespace kelvora {
namespace {

// One driver; MarkerDrivers reports the count from this array's size.
pappl_pr_driver_t kDrivers[] = {
    {DRIVER_NAME, "Kelvora marker", "MFG:Kelvora;MDL:Marker;", nullptr},
};

// Rows 0..5 in this order; LabelJobArguments hands the matching row to FontReplaceItem, so the
// order decides which font each keyword picks.
constexpr const char* kReplaceFontKeywords[] = {"2mm-half", "2mm-full", "3mm-half",
                                                "3mm-full", "6mm-half", "6mm-full"};

void Identify(pappl_printer_t* printer, pappl_identify_actions_t actions, const char* message) {
  // The marker has neither a light nor a sound to show itself with.
  (void)actions;
  // Only logs the request, with an empty text when no message is given.
  papplLogPrinter(printer, PAPPL_LOGLEVEL_INFO, "Identify: %s", message ? message : "");
}

void DeleteState(pappl_printer_t* printer, pappl_pr_driver_data_t* data) {
  (void)printer;
  // Frees the MarkerState that MarkerDriverCallback allocated for this printer, and clears the
  // pointer so it is not freed twice.
  delete static_cast<MarkerState*>(data->extension);
  data->extension = nullptr;
}

void CopyString(char* to, size_t size, const std::string& from) {
  // Copies at most size - 1 bytes and always terminates, so a long name is cut short; size must be
  // at least 1.
  std::strncpy(to, from.c_str(), size - 1);
  to[size - 1] = '\0';
}

// Job attributes and printer settings with what they take and their start values.
ipp_t* VendorAttributes() {
  // Each vendor attribute gets a -supported and a -default value. Mode defaults to auto, clear to
  // true, replace font to none, data only and handshake to false, and sleep time to
  // SLEEP_TIME_DEFAULT within its range.
  ipp_t* a = ippNew();
  static const char* const modes[] = {"auto", "text", "graphic"};
  ippAddStrings(a, IPP_TAG_PRINTER, IPP_CONST_TAG(IPP_TAG_KEYWORD),
                (std::string(ATTR_MODE) + "-supported").c_str(), 3, nullptr, modes);
  ippAddString(a, IPP_TAG_PRINTER, IPP_CONST_TAG(IPP_TAG_KEYWORD),
               (std::string(ATTR_MODE) + "-default").c_str(), nullptr, "auto");

  ippAddBoolean(a, IPP_TAG_PRINTER, (std::string(ATTR_CLEAR) + "-supported").c_str(), 1);
  ippAddBoolean(a, IPP_TAG_PRINTER, (std::string(ATTR_CLEAR) + "-default").c_str(), 1);

  // none comes first, then the six keywords of the table, seven values in all.
  std::vector<const char*> fonts = {"none"};
  for (const char* k : kReplaceFontKeywords) fonts.push_back(k);
  ippAddStrings(a, IPP_TAG_PRINTER, IPP_CONST_TAG(IPP_TAG_KEYWORD),
                (std::string(ATTR_REPLACE_FONT) + "-supported").c_str(),
                static_cast<int>(fonts.size()), nullptr, fonts.data());
  ippAddString(a, IPP_TAG_PRINTER, IPP_CONST_TAG(IPP_TAG_KEYWORD),
               (std::string(ATTR_REPLACE_FONT) + "-default").c_str(), nullptr, "none");

  ippAddBoolean(a, IPP_TAG_PRINTER, (std::string(ATTR_DATA_ONLY) + "-supported").c_str(), 1);
  ippAddBoolean(a, IPP_TAG_PRINTER, (std::string(ATTR_DATA_ONLY) + "-default").c_str(), 0);

  ippAddRange(a, IPP_TAG_PRINTER, (std::string(ATTR_SLEEP_TIME) + "-supported").c_str(),
              SLEEP_TIME_MIN, SLEEP_TIME_MAX);
  ippAddInteger(a, IPP_TAG_PRINTER, IPP_TAG_INTEGER,
                (std::string(ATTR_SLEEP_TIME) + "-default").c_str(), SLEEP_TIME_DEFAULT);

  ippAddBoolean(a, IPP_TAG_PRINTER, (std::string(ATTR_HANDSHAKE) + "-supported").c_str(), 1);
  ippAddBoolean(a, IPP_TAG_PRINTER, (std::string(ATTR_HANDSHAKE) + "-default").c_str(), 0);
  return a;
}

}  // namespace

const char* ReplaceFontKeyword(int row) {
  // Out-of-range rows give nullptr, which callers use as the end of the list.
  return row >= 0 && row < 6 ? kReplaceFontKeywords[row] : nullptr;
}

pappl_pr_driver_t* MarkerDrivers(int& count) {
  count = static_cast<int>(sizeof kDrivers / sizeof kDrivers[0]);
  return kDrivers;
}

bool MarkerDriverCallback(pappl_system_t* system, const char* driver_name, const char* device_uri,
                          const char* device_id, pappl_pr_driver_data_t* d, ipp_t** attrs,
                          void* cbdata) {
  (void)device_id;
  (void)cbdata;
  // Only DRIVER_NAME is served; any other name is logged and refused.
  if (driver_name == nullptr || std::strcmp(driver_name, DRIVER_NAME) != 0) {
    papplLog(system, PAPPL_LOGLEVEL_ERROR, "No driver '%s'.", driver_name ? driver_name : "");
    return false;
  }
  std::string error;
  const std::optional<std::string> port = MarkerPortOfUri(device_uri ? device_uri : "", error);
  if (!port) {
    papplLog(system, PAPPL_LOGLEVEL_ERROR, "%s", error.c_str());
    return false;
  }

  // Allocated per printer and freed by DeleteState, which the next line sets as delete_cb.
  d->extension = new MarkerState(*port);
  d->delete_cb = DeleteState;
  d->identify_cb = Identify;
  // A printer that takes its own format needs the file callback, or raw jobs have nowhere to go.
  d->printfile_cb = PrintStreamJob;
  d->rstartjob_cb = RasterStartJob;
  d->rstartpage_cb = RasterStartPage;
  d->rwriteline_cb = RasterWriteLine;
  d->rendpage_cb = RasterEndPage;
  d->rendjob_cb = RasterEndJob;
  d->status_cb = MarkerStatus;
  d->format = STREAM_FORMAT;

  CopyString(d->make_and_model, sizeof d->make_and_model, "Kelvora marker");
  d->ppm = 6;  // labels of 30 mm at the default pace
  d->kind = PAPPL_KIND_LABEL | PAPPL_KIND_ROLL;
  d->identify_supported = PAPPL_IDENTIFY_ACTIONS_NONE;
  d->identify_default = PAPPL_IDENTIFY_ACTIONS_NONE;
  d->orient_default = IPP_ORIENT_NONE;
  d->quality_default = IPP_QUALITY_NORMAL;
  d->content_default = PAPPL_CONTENT_AUTO;
  d->scaling_default = PAPPL_SCALING_AUTO;

  // One black, at the head's 300 dots per inch; grey is made ink by a threshold (text and
  // codes) or, for photos, by the ordered dither.
  d->num_resolution = 1;
  d->x_resolution[0] = d->y_resolution[0] = 300;
  d->x_default = d->y_default = 300;
  d->raster_types = PAPPL_PWG_RASTER_TYPE_BLACK_1 | PAPPL_PWG_RASTER_TYPE_SGRAY_8;
  d->force_raster_type = PAPPL_PWG_RASTER_TYPE_BLACK_1;
  d->color_supported = PAPPL_COLOR_MODE_MONOCHROME | PAPPL_COLOR_MODE_BI_LEVEL;
  d->color_default = PAPPL_COLOR_MODE_MONOCHROME;
  // Every gdither cell holds the same 127, so it acts as one threshold rather than a pattern.
  std::memset(d->gdither, 127, sizeof d->gdither);
  std::memcpy(d->pdither, DitherMatrix(), sizeof d->pdither);
  d->sides_supported = PAPPL_SIDES_ONE_SIDED;
  d->sides_default = PAPPL_SIDES_ONE_SIDED;

  // One margin pair serves every size: none, the band is the material's width.
  d->left_right = 0;
  d->bottom_top = 0;
  // Static, so the c_str() pointers stored in d->media stay valid after this returns; names beyond
  // PAPPL_MAX_MEDIA are left out.
  static const std::vector<std::string> media = MarkerMediaNames();
  d->num_media = 0;
  for (const std::string& m : media) {
    if (d->num_media < PAPPL_MAX_MEDIA) d->media[d->num_media++] = m.c_str();
  }
  d->num_source = 1;
  d->source[0] = "main-roll";
  d->num_type = 0;
  // MaterialMediaType gives nullptr after the last material, which ends the loop.
  for (int m = 0; MaterialMediaType(m) != nullptr; ++m)
    d->type[d->num_type++] = MaterialMediaType(m);

  // Loaded at first: the program's start material, tube of 6.5 mm, labels of automatic length.
  pappl_media_col_t& ready = d->media_ready[0];
  CopyString(ready.size_name, sizeof ready.size_name, MediaSizeName(65, 0));
  // PWG sizes are in hundredths of a millimetre: 650 is the 6.5 mm tube, and the length is
  // LABEL_MAX_MM.
  ready.size_width = 650;
  ready.size_length = LABEL_MAX_MM * 100;
  CopyString(ready.source, sizeof ready.source, "main-roll");
  CopyString(ready.type, sizeof ready.type, MaterialMediaType(0));
  d->media_default = ready;

  static const char* const vendor[] = {ATTR_MODE,      ATTR_CLEAR,      ATTR_REPLACE_FONT,
                                       ATTR_DATA_ONLY, ATTR_SLEEP_TIME, ATTR_HANDSHAKE};
  // Six vendor attribute names, the ones VendorAttributes describes.
  d->num_vendor = static_cast<int>(sizeof vendor / sizeof vendor[0]);
  for (int i = 0; i < d->num_vendor; ++i) d->vendor[i] = vendor[i];
  *attrs = VendorAttributes();
  return true;
}

const char* MarkerAutoAdd(const char* device_info, const char* device_uri, const char* device_id,
                          void* cbdata) {
  (void)device_info;
  (void)device_id;
  (void)cbdata;
  std::string error;
  // The driver name only for a URI MarkerPortOfUri accepts; its error text is discarded.
  return device_uri != nullptr && MarkerPortOfUri(device_uri, error) ? DRIVER_NAME : nullptr;
}

}  // namespace kelvora
