// A material picture (BMP) from a path in the profile: checked and put right by the core, then
// decoded by Qt exactly as the preview does.
#include <QImage>

#include "fuzz_support.h"
#include "platform/bmp_file.h"

using namespace kelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<std::string> bmp = NormalizeBmp(fuzz::Bytes(data, size));
  if (!bmp) return 0;
  FUZZ_CHECK(bmp->size() == size);
  FUZZ_CHECK(NormalizeBmp(*bmp) == bmp);  // putting right is done once and for all
  QImage image;
  if (image.loadFromData(reinterpret_cast<const uchar*>(bmp->data()), static_cast<int>(bmp->size()),
                         "BMP")) {
    (void)image.convertToFormat(QImage::Format_RGB32);
  }
  return 0;
}
