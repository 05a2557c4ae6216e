// What decode and vprinter print for the commands of a stream: the decoded lines, and with a
// picture folder one PNG per raster block.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "print/job/raster_dots.h"
#include "print/stream/stream_decoder.h"

namespace kelvora {

class DecodeOutput {
 public:
  // `pngDir` empty: no pictures; else `savePng` writes them. The folder is made when missing.
  // `live`: every command's lines are flushed at once (a stream that arrives as it is sent).
  DecodeOutput(std::ostream& out, std::ostream& err, std::string pngDir,
               std::function<bool(const RasterDots&, const std::string&)> savePng,
               bool live = true);

  // False when the picture folder cannot be made.
  bool Prepare();
  // Prints the command's lines (flushed when live) and writes its picture.
  void Write(const DecodedCommand& command);

  int Errors() const { return errors_; }  // ERROR lines printed
  int PictureFailures() const { return pictureFailures_; }

 private:
  std::ostream& out_;
  std::ostream& err_;
  const std::string pngDir_;
  const std::function<bool(const RasterDots&, const std::string&)> savePng_;
  const bool live_;
  int rasterBlocks_ = 0;
  int errors_ = 0;
  int pictureFailures_ = 0;
};

// "raster_0001.png" for the first block.
std::string RasterPictureName(int block);

}  // namespace kelvora
