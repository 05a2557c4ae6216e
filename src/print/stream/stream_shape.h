// The shape every print job gives its stream, checked command by command: raw text and the page
// settings only inside a text page (from its ESC F to its ESC E), the clear and print commands and
// the raster blocks only between pages, no page left open at the end. A stream that decodes
// without an error can still be text that happens to start with a command; this tells it apart
// from a job before a byte of it reaches the printer. It also counts what the stream prints:
// labels (a raster block of repeat count R is R labels) and text pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "print/stream/stream_decoder.h"

namespace kelvora {

class StreamShape {
 public:
  // Takes the next command; false once the stream is not a job's (Problem() says why).
  bool Take(const DecodedCommand& c);
  // The end of the stream; false when it ends inside a page.
  bool Finish();

  const std::string& Problem() const { return problem_; }
  // Where the stream went wrong.
  size_t ProblemOffset() const { return problemOffset_; }
  // A text page is open (its ESC F taken, its ESC E not yet).
  bool InPage() const { return inPage_; }
  int64_t Labels() const { return labels_; }
  int64_t Pages() const { return pages_; }

 private:
  bool Fail(const DecodedCommand& c, std::string why);

  bool inPage_ = false;
  int64_t labels_ = 0;
  int64_t pages_ = 0;
  size_t lastOffset_ = 0;
  std::string problem_;
  size_t problemOffset_ = 0;
};

// The repeat count of a raster block's header (its digits 3 and 4), 0 when they are not digits.
int RasterRepeatCount(const DecodedCommand& raster);

}  // namespace kelvora
