// The marker's ports as PAPPL devices: the device URIs of the CUPS backend, kelvora:/dev/usb/lp0,
// kelvora:/dev/lp0, kelvora:socket://HOST[:PORT] and kelvora:/dev/pts/N (a pseudo-terminal, such
// as the virtual printer). PAPPL opens the device when a job starts; the job itself writes
// through the program's own printer link (marker_session.h), not through PAPPL's device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

inline constexpr char DEVICE_SCHEME[] = "kelvora";

// The port a kelvora: URI names (a device path or socket://HOST[:PORT]); nothing, with the
// reason, for another scheme or a URI that names no printer port: a device path must be
// /dev/lpN, /dev/usb/lpN or /dev/pts/N. The pace is a setting of the printer, so a URI carrying
// the backend's ?sleep= or ?handshake= is refused too.
std::optional<std::string> MarkerPortOfUri(std::string_view uri, std::string& error);

// Registers the scheme with PAPPL: `kelvora-printer devices` and the web page's list show the
// printer devices of this machine.
void RegisterMarkerDevices();

}  // namespace kelvora
