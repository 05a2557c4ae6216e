/*
 * Turns a kelvora: device URI into a BackendDevice and finds the printer devices CUPS is told
 * about. ParseBackendUri checks the scheme, then the port, then each query option in turn. It
 * stops at the first bad one, leaves the reason in `error` and returns nothing. Values that are
 * only clamped are kept as notes. FindPrinterDevices scans a USB folder and then the root folder
 * through PrinterDevices, and ListBackendDevices prints one discovery line per device found plus a
 * fixed network line.
 */
#include "backend/backend_device.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/link_pace.h"
#include "print/link/socket_port.h"

namespace kelvora {
namespace {

bool AllDigits(std::string_view s) {
  // Empty text is not all digits, so an option such as "sleep=" with no value fails.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of all-digit text, held below 10^12 (more digits than any option takes).
long long Number(std::string_view digits) {
  long long n = 0;
  for (char c : digits) {
    n = n * 10 + (c - '0');
    if (n > 999999999999LL) return 999999999999LL;
  }
  return n;
}

// lp0, lp1, ... in number order.
std::vector<std::string> PrinterDevices(const std::string& folder) {
  std::vector<std::pair<int, std::string>> found;
  std::error_code ec;
  // The error_code form means a missing folder, such as a machine with no /dev/usb, gives no
  // entries instead of throwing.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    // A name must be "lp" followed by at least one digit: "lp0" and "lp12" pass, while "lp" and
    // "lpx" are skipped.
    if (name.size() < 3 || name.compare(0, 2, "lp") != 0 || !AllDigits(name.substr(2))) continue;
    // At most four digits are taken, so stoi below always fits an int; "lp10000" is skipped.
    if (name.size() > 6) continue;
    struct stat st {};
    // stat follows links, and only character devices are kept, so a plain file or folder named lp0
    // is passed over.
    if (::stat(e.path().c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;
    found.emplace_back(std::stoi(name.substr(2)), e.path().string());
  }
  // Pairs sort by number first, so lp2 comes before lp10, which string order would not give.
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (auto& f : found) paths.push_back(std::move(f.second));
  return paths;
}

}  // namespace

std::optional<BackendDevice> ParseBackendUri(std::string_view uri, std::string& error) {
  const std::string scheme = std::string(BACKEND_SCHEME) + ":";
  // The scheme and its colon must match exactly and in lower case.
  if (uri.substr(0, scheme.size()) != scheme) {
    error = "the device URI is not a " + std::string(BACKEND_SCHEME) + ": URI";
    return std::nullopt;
  }
  std::string_view rest = uri.substr(scheme.size());
  std::string_view query;
  // Everything after the first '?' is options; the port is only what comes before it.
  if (size_t q = rest.find('?'); q != std::string_view::npos) {
    query = rest.substr(q + 1);
    rest = rest.substr(0, q);
  }
  BackendDevice d;
  d.port = std::string(rest);
  if (IsSocketUri(d.port)) {
    if (!ParseSocketUri(d.port)) {
      error = "no print server address in " + std::string(uri) + " (socket://HOST:PORT)";
      return std::nullopt;
    }
  } else if (d.port.size() < 2 || d.port[0] != '/' || d.port[1] == '/') {
    error = "no port in " + std::string(uri) +
            " (kelvora:/dev/usb/lp0, kelvora:/dev/lp0 or kelvora:socket://HOST:PORT)";
    return std::nullopt;
  }
  // Options are split on '&'. A trailing '&' simply ends the loop, but an empty option between
  // two, as in "a&&b", reaches the unknown-option error.
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view option = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const size_t eq = option.find('=');
    const std::string_view key = option.substr(0, eq);
    // An option without '=' has an empty value, which each known key rejects.
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view() : option.substr(eq + 1);
    const std::string quoted = "\"" + std::string(option) + "\" in the device URI: ";
    if (key == "sleep") {
      // Any number is held to the pauses the printer's software ever used.
      if (!AllDigits(value)) {
        error = quoted + "the pause is a number of milliseconds, " + PaceRangeText();
        return std::nullopt;
      }
      d.sleepTime = ClampSleepTime<long long>(Number(value));
      // A note is added only when clamping changed the number, so an in-range value passes
      // silently.
      if (Number(value) != d.sleepTime) {
        d.notes.push_back("sleep=" + std::string(value) + " held to " +
                          std::to_string(d.sleepTime) + " ms (" + PaceRangeText() + ")");
      }
    } else if (key == "handshake") {
      if (value != "0" && value != "1") {
        error = quoted + "handshake is 0 or 1";
        return std::nullopt;
      }
      d.handshake = value == "1";
    } else if (key == "retry") {
      // Unlike sleep, an out-of-range retry value is refused rather than clamped.
      if (!AllDigits(value) || Number(value) < 1 || Number(value) > 60) {
        error = quoted + "retry is a number of seconds, 1..60";
        return std::nullopt;
      }
      d.retrySeconds = static_cast<int>(Number(value));
    } else {
      error = "unknown option \"" + std::string(option) +
              "\" in the device URI (sleep=50..300, handshake=0|1, retry=1..60)";
      return std::nullopt;
    }
  }
  return d;
}

std::vector<FoundPrinterDevice> FindPrinterDevices(const std::string& devRoot) {
  struct Kind {
    std::string folder;
    const char* what;
  };
  std::vector<FoundPrinterDevice> found;
  // USB devices are listed before parallel ports, as the header promises.
  for (const Kind& k : {Kind{devRoot + "/usb", "USB"}, Kind{devRoot, "parallel port"}}) {
    for (std::string& path : PrinterDevices(k.folder)) found.push_back({std::move(path), k.what});
  }
  return found;
}

void ListBackendDevices(std::ostream& out, const std::string& devRoot) {
  for (const FoundPrinterDevice& d : FindPrinterDevices(devRoot)) {
    // Each line is the CUPS discovery form: device class, device URI, make and model, then the
    // description.
    out << "direct " << BACKEND_SCHEME << ":" << d.path << " \"Unknown\" \"Kelvora marker ("
        << d.what << " " << d.path << ")\"\n";
  }
  out << "network " << BACKEND_SCHEME
      << " \"Unknown\" \"Kelvora marker on a print server (kelvora:socket://HOST:PORT)\"\n";
  // The output is flushed so CUPS has every line even if the process ends right after.
  out.flush();
}

}  // namespace kelvora
