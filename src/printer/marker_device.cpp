/*
 * Registers the kelvora: scheme with PAPPL. Its callbacks list local printer ports, check the URI
 * on open, and refuse every read and write, because jobs write through their own link.
 * MarkerPortOfUri is the URI check used here and by the driver.
 */
#include "printer/marker_device.h"

#include <pappl/pappl.h>

#include <regex>

#include "backend/backend_device.h"
#include "print/link/socket_port.h"

namespace kelvora {
namespace {

bool ListDevices(pappl_device_cb_t cb, void* data, pappl_deverror_cb_t err_cb, void* err_data) {
  (void)err_cb;
  (void)err_data;
  for (const FoundPrinterDevice& d : FindPrinterDevices()) {
    const std::string uri = std::string(DEVICE_SCHEME) + ":" + d.path;
    const std::string info = "Kelvora marker (" + std::string(d.what) + " " + d.path + ")";
    // A true from the callback stops the listing at this device and is passed back.
    if (cb(info.c_str(), uri.c_str(), "MFG:Kelvora;MDL:Marker;", data)) return true;
  }
  return false;
}

bool OpenDevice(pappl_device_t* device, const char* device_uri, const char* name) {
  (void)name;
  std::string error;
  // Opening only checks the URI; no port is opened here.
  if (!MarkerPortOfUri(device_uri ? device_uri : "", error)) {
    papplDeviceError(device, "%s", error.c_str());
    return false;
  }
  return true;
}

void CloseDevice(pappl_device_t* device) { (void)device; }

ssize_t ReadDevice(pappl_device_t* device, void* buffer, size_t bytes) {
  (void)device;
  (void)buffer;
  (void)bytes;
  // Nothing is ever read back through PAPPL's device.
  return -1;
}

// Every byte for the marker goes through the job's printer link, with its pace and its lock.
ssize_t WriteDevice(pappl_device_t* device, const void* buffer, size_t bytes) {
  (void)buffer;
  papplDeviceError(device, "%zu bytes refused: the marker is written by its print jobs only",
                   bytes);
  return -1;
}

pappl_preason_t DeviceStatus(pappl_device_t* device) {
  (void)device;
  return PAPPL_PREASON_NONE;
}

}  // namespace

std::optional<std::string> MarkerPortOfUri(std::string_view uri, std::string& error) {
  // Checked before parsing, so any query string is refused whatever its keys.
  if (uri.find('?') != std::string_view::npos) {
    error = "the device URI " + std::string(uri) +
            " carries options: the pace is a setting of the printer (kelvora-sleep-time, "
            "kelvora-handshake)";
    return std::nullopt;
  }
  const std::optional<BackendDevice> d = ParseBackendUri(uri, error);
  if (!d) return std::nullopt;
  // The server writes as root what any local user may ask for: only printer ports, never another
  // device (a watchdog, the memory, a disk).
  static const std::regex ports(R"(/dev/(lp|usb/lp|pts/)[0-9]{1,4})");
  // regex_match needs the whole path to match. /dev/usb/lp0 and /dev/pts/12 pass, while
  // /dev/lp12345 (five digits) and /dev/sda do not.
  if (!IsSocketUri(d->port) && !std::regex_match(d->port, ports)) {
    error = "the device URI " + std::string(uri) +
            " names no printer port (kelvora:/dev/usb/lpN, kelvora:/dev/lpN, kelvora:/dev/pts/N "
            "or kelvora:socket://HOST[:PORT])";
    return std::nullopt;
  }
  return d->port;
}

void RegisterMarkerDevices() {
  papplDeviceAddScheme(DEVICE_SCHEME, PAPPL_DEVTYPE_CUSTOM_LOCAL, ListDevices, OpenDevice,
                       CloseDevice, ReadDevice, WriteDevice, DeviceStatus, nullptr);
}

}  // namespace kelvora
