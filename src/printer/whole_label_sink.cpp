#include "printer/whole_label_sink.h"

#include "print/stream/printer_commands.h"

namespace kelvora {
namespace {

// The raster length an ESC "B" header announces (its last five payload digits); 0 when the
// header is not whole.
int64_t AnnouncedRasterBytes(std::string_view framed) {
  if (framed.size() < 2 + RASTER_HEADER_BYTES) return 0;
  int64_t n = 0;
  for (size_t i = 2 + 4; i < 2 + RASTER_HEADER_BYTES; ++i) {
    if (framed[i] < '0' || framed[i] > '9') return 0;
    n = n * 10 + (framed[i] - '0');
  }
  return n;
}

}  // namespace

bool WholeLabelSink::IsCancelled() const { return link_.IsCancelled() || Stopped(); }

int WholeLabelSink::SendBuffer(std::string_view framed) {
  if (Stopped()) return 1;
  bool endsPage = false;
  if (rasterLeft_ > 0) {
    // Raster data, whatever its first byte.
    rasterLeft_ = framed.size() >= static_cast<size_t>(rasterLeft_)
                      ? 0
                      : rasterLeft_ - static_cast<int64_t>(framed.size());
  } else if (framed.size() >= 2 && framed[0] == PRINTER_ESC) {
    switch (framed[1]) {
      case CMD_RASTER:
        rasterLeft_ = AnnouncedRasterBytes(framed);
        break;
      case CMD_DIRECTION:  // the first command of every text-mode page
        inTextPage_ = true;
        break;
      case CMD_PAGE_END:
        endsPage = true;
        break;
      default:
        break;
    }
  }
  const int result = link_.SendBuffer(framed);
  if (endsPage && result == 0) inTextPage_ = false;
  return result;
}

}  // namespace kelvora
