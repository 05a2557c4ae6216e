// Where a printer may be left by a job that stopped without leaving it inside a unit (a raster
// block, a text page, the clear commands that come three in a row): before every command outside
// a text page, and at the stream's end. A stream cut anywhere else leaves the printer reading the
// next job as the rest of the unit.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "print/stream/printer_commands.h"
#include "print/stream/stream_shape.h"

namespace kelvora::testing {

inline std::vector<size_t> UnitBoundaries(const std::string& stream) {
  std::vector<size_t> at;
  StreamShape shape;
  bool clearing = false;
  for (const DecodedCommand& c : DecodeStream(stream)) {
    const bool clear = c.kind == DecodedCommand::Kind::Escape && c.letter == CMD_CLEAR;
    if (!shape.InPage() && !(clear && clearing)) at.push_back(c.offset);
    clearing = clear;
    shape.Take(c);
  }
  at.push_back(stream.size());
  return at;
}

inline bool IsUnitBoundary(const std::string& stream, size_t offset) {
  const std::vector<size_t> at = UnitBoundaries(stream);
  return std::find(at.begin(), at.end(), offset) != at.end();
}

// The labels (raster blocks' repeat counts) and text pages of a stream's first `length` bytes,
// counted whole.
inline int64_t UnitsIn(const std::string& stream, size_t length) {
  StreamShape shape;
  for (const DecodedCommand& c : DecodeStream(stream.substr(0, length))) shape.Take(c);
  return shape.Labels() + shape.Pages();
}

}  // namespace kelvora::testing
