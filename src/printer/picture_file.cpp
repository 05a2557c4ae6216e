/*
 * Turns the bytes of a PNG or JPEG into an InkImage measured in head dots. ReadPictureLabel loads
 * the file within PICTURE_MAX_BYTES and passes the bytes to DecodePictureLabel. That function
 * checks the format and pixel count from the header, then decodes through Qt onto white. It scales
 * the picture by the resolution that StatedResolution finds in the PNG pHYs or JPEG JFIF header,
 * and shrinks it so its side across the tube fits the material. IsInk then makes each grey pixel
 * ink or white, and a picture taller than it is long leaves as a page through LabelFromPageLines.
 */
#include "printer/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/regular_file.h"

namespace kelvora {
namespace {

// Every stated resolution is scaled to this: a 600 dpi picture is halved, and one that states
// nothing is taken one pixel per dot.
constexpr double kHeadDpi = 300;

uint32_t BigEndian32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}

uint16_t BigEndian16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) << 8 | static_cast<uint8_t>(b[at + 1]));
}

std::optional<PictureResolution> PngResolution(std::string_view b) {
  // The chunks after the signature, up to the picture data: pHYs in pixels per metre.
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint32_t length = BigEndian32(b, at);
    const std::string_view type = b.substr(at + 4, 4);
    // Stops at the image data or the end chunk, and also when a chunk's stated length runs past
    // the buffer, so the reads below stay inside it.
    if (type == "IDAT" || type == "IEND" || length > b.size() - at - 12) break;
    // The data is two 4-byte counts and one unit byte, nine bytes in all. Unit 1 means per metre;
    // any other unit yields no resolution.
    if (type == "pHYs" && length == 9 && static_cast<uint8_t>(b[at + 16]) == 1) {
      // Pixels per metre times 0.0254 gives pixels per inch: 11811 becomes 300.0.
      const double x = BigEndian32(b, at + 8) * 0.0254, y = BigEndian32(b, at + 12) * 0.0254;
      if (x > 0 && y > 0) return PictureResolution{x, y};
      break;
    }
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, hence 12 plus the
    // length.
    at += 12 + length;
  }
  return std::nullopt;
}

std::optional<PictureResolution> JpegResolution(std::string_view b) {
  // APP0 "JFIF\0": units (1 per inch, 2 per centimetre), then the two densities.
  if (b.size() < 20 || static_cast<uint8_t>(b[2]) != 0xFF || static_cast<uint8_t>(b[3]) != 0xE0 ||
      b.substr(6, 5) != std::string_view("JFIF\0", 5)) {
    return std::nullopt;
  }
  // These are the fixed JFIF offsets: units at byte 13, densities at 14 and 16, all inside the
  // 20-byte minimum checked above.
  const int units = static_cast<uint8_t>(b[13]);
  const double x = BigEndian16(b, 14), y = BigEndian16(b, 16);
  if (x <= 0 || y <= 0) return std::nullopt;
  if (units == 1) return PictureResolution{x, y};
  // Per centimetre times 2.54 gives per inch: 118 becomes 299.72 dpi.
  if (units == 2) return PictureResolution{x * 2.54, y * 2.54};
  return std::nullopt;
}

}  // namespace

std::optional<PictureResolution> StatedResolution(std::string_view bytes) {
  // Chooses the reader by the file's leading signature; any other file states no resolution.
  if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return PngResolution(bytes);
  if (bytes.substr(0, 2) == "\xFF\xD8") return JpegResolution(bytes);
  return std::nullopt;
}

std::optional<InkImage> ReadPictureLabel(const std::string& path, int maxAcross, Halftone halftone,
                                         std::string& error) {
  FileReadError why = FileReadError::None;
  const std::optional<std::string> bytes = ReadRegularFile(path, PICTURE_MAX_BYTES, &why);
  if (!bytes) {
    // Only a file over the byte limit gets its own message; every other read failure is reported
    // the same way.
    error = why == FileReadError::TooLarge
                ? "the picture file is larger than " + std::to_string(PICTURE_MAX_BYTES) + " bytes"
                : "cannot read the picture file";
    return std::nullopt;
  }
  return DecodePictureLabel(*bytes, maxAcross, halftone, error);
}

std::optional<InkImage> DecodePictureLabel(std::string_view bytes, int maxAcross, Halftone halftone,
                                           std::string& error) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  if (format != "png" && format != "jpeg") {
    error = "not a PNG or JPEG picture";
    return std::nullopt;
  }
  // The size comes from the header alone, so an oversized picture is refused before any pixels are
  // decoded.
  const QSize size = reader.size();
  if (!size.isValid() ||
      static_cast<long long>(size.width()) * size.height() > PICTURE_MAX_PIXELS) {
    error = "the picture is larger than " + std::to_string(PICTURE_MAX_PIXELS) + " pixels";
    return std::nullopt;
  }
  QImage read = reader.read();
  if (read.isNull()) {
    error = "damaged picture: " + reader.errorString().toStdString();
    return std::nullopt;
  }
  // Transparent parts are the white of the tube.
  QImage picture(read.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // Painting onto opaque white flattens any transparency. The painter ends with this scope,
    // before the picture is read.
    QPainter p(&picture);
    p.drawImage(0, 0, read);
  }
  // Releases the decoded copy before scaling, so only one full-size image stays in memory.
  read = QImage();

  double sx = 1, sy = 1;
  if (const auto dpi = StatedResolution(bytes)) {
    sx = kHeadDpi / dpi->x;
    sy = kHeadDpi / dpi->y;
  }
  double width = picture.width() * sx, height = picture.height() * sy;
  // A tall picture is a page: its width runs across the tube.
  const bool page = height > width;
  const double across = page ? width : height;
  // At most 128 dots across whatever the material; a maxAcross of 0 or less still allows 1.
  const int most = std::clamp(maxAcross, 1, 128);
  if (across > most) {
    // Both sides shrink by one factor, which keeps the proportions: 600 x 300 dots on a 77-dot
    // material gives f = 77/300, so 154 x 77.
    const double f = most / across;
    width *= f;
    height *= f;
  }
  const int w = std::max(1, static_cast<int>(std::lround(width)));
  const int h = std::max(1, static_cast<int>(std::lround(height)));
  // Checked again because a low stated resolution enlarges the picture: at 72 dpi each side grows
  // by about 4.17.
  if (static_cast<long long>(w) * h > PICTURE_MAX_PIXELS) {
    error = "the picture at 300 dots per inch is larger than " +
            std::to_string(PICTURE_MAX_PIXELS) + " dots";
    return std::nullopt;
  }
  if (w != picture.width() || h != picture.height()) {
    picture = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  std::vector<uint8_t> ink(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const uchar* line = grey.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      ink[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          IsInk(line[x], x, y, halftone) ? 1 : 0;
    }
  }
  // A page's width lies across the tube, so it is turned; otherwise the rows already run across.
  if (page) return LabelFromPageLines(w, h, ink);
  InkImage label;
  label.columns = w;
  label.rows = h;
  label.ink = std::move(ink);
  return label;
}

}  // namespace kelvora
