// A picture a client sends the marker's printer (PNG or JPEG, or anything claiming to be one),
// made the labels of a material of any width: it is refused with a reason, or it becomes labels
// no wider than the material that decode whole.
#include "fuzz_support.h"
#include "print/stream/stream_decoder.h"
#include "printer/page_labels.h"
#include "printer/picture_file.h"
#include "qtplatform/gui_app.h"

using namespace kelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureGuiApplication();  // Qt's image readers
  const int maxAcross = 1 + static_cast<int>(size % 128);
  const Halftone halftone = size % 2 ? Halftone::Dither : Halftone::Threshold;
  std::string error;
  const std::optional<InkImage> label =
      DecodePictureLabel(fuzz::Bytes(data, size), maxAcross, halftone, error);
  if (!label) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(label->columns >= 1 && label->rows >= 1 && label->rows <= maxAcross);
  FUZZ_CHECK(label->ink.size() ==
             static_cast<size_t>(label->columns) * static_cast<size_t>(label->rows));
  for (bool automatic : {false, true}) {
    CollectingSink sink;
    FUZZ_CHECK(SendPictureLabels(sink, *label, automatic, {0, 5, 1, maxAcross}) == Sent::Written);
    StreamDecoder decoder;
    std::vector<DecodedCommand> commands = decoder.Feed(sink.Bytes());
    for (DecodedCommand& c : decoder.Finish()) commands.push_back(std::move(c));
    FUZZ_CHECK(!commands.empty());
    for (const DecodedCommand& c : commands) {
      FUZZ_CHECK(c.kind == DecodedCommand::Kind::Raster);
      FUZZ_CHECK(c.LabelGroups() >= 11 && c.LabelGroups() <= 221);
    }
  }
  return 0;
}
