/*
 * Turns each decoded stream command into printed lines and, when a picture folder is set, one PNG
 * per raster block. It counts error commands and failed pictures so the caller can choose an exit
 * status. Prepare makes the folder and must run before Write.
 */
#include "cli/decode_output.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "print/job/raster_dots.h"

namespace kelvora {

DecodeOutput::DecodeOutput(std::ostream& out, std::ostream& err, std::string pngDir,
                           std::function<bool(const RasterDots&, const std::string&)> savePng,
                           bool live)
    : out_(out), err_(err), pngDir_(std::move(pngDir)), savePng_(std::move(savePng)), live_(live) {}

bool DecodeOutput::Prepare() {
  if (pngDir_.empty()) return true;
  std::error_code ec;
  // The error_code overloads do not throw. The is_directory test catches both a failed creation
  // and an existing file at that path.
  std::filesystem::create_directories(pngDir_, ec);
  if (!std::filesystem::is_directory(pngDir_, ec)) {
    err_ << "cannot make the folder " << pngDir_ << '\n';
    return false;
  }
  return true;
}

std::string RasterPictureName(int block) {
  char name[32];
  // The number is zero-padded to four digits: block 1 gives "raster_0001.png". A larger number
  // widens the name, and the buffer bounds it.
  std::snprintf(name, sizeof name, "raster_%04d.png", block);
  return name;
}

void DecodeOutput::Write(const DecodedCommand& command) {
  for (const std::string& line : DecodedLines(command)) out_ << line << '\n';
  if (live_) out_.flush();
  if (command.kind == DecodedCommand::Kind::Error) ++errors_;
  if (command.kind != DecodedCommand::Kind::Raster) return;
  // Every raster block is counted before the folder test, so picture numbers start at 1 and follow
  // stream order.
  ++rasterBlocks_;
  if (pngDir_.empty()) return;
  const std::string path = pngDir_ + "/" + RasterPictureName(rasterBlocks_);
  // This is reported but not counted as a picture failure, so it does not change the exit status.
  if (command.LabelGroups() == 0) {
    err_ << path << ": the block has no label columns, no picture\n";
    return;
  }
  if (!savePng_ || !savePng_(UnpackRasterGroups(command.LabelGroupBytes()), path)) {
    err_ << "cannot write " << path << '\n';
    ++pictureFailures_;
  }
}

}  // namespace kelvora
