/*
 * Checks command order with two pieces of state. inPage_ tracks an open text page, and problem_
 * keeps the first failure, after which Take refuses everything. Take also counts a page at each
 * ESC E and adds each raster header's repeat count to the labels.
 */
#include "print/stream/stream_shape.h"

#include "print/stream/printer_commands.h"

namespace kelvora {

int RasterRepeatCount(const DecodedCommand& c) {
  if (c.payload.size() < 4) return 0;
  // Header bytes 2 and 3; for the header "140100896" these are "01", one label.
  const char a = c.payload[2], b = c.payload[3];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

bool StreamShape::Fail(const DecodedCommand& c, std::string why) {
  // Only the first problem is kept; later failures leave its message and offset as they are.
  if (problem_.empty()) {
    problem_ = std::move(why);
    problemOffset_ = c.offset;
  }
  return false;
}

bool StreamShape::Take(const DecodedCommand& c) {
  if (!problem_.empty()) return false;
  // Kept so that Finish can say where an unclosed page was last seen.
  lastOffset_ = c.offset;
  const std::string at = " at offset " + std::to_string(c.offset);
  switch (c.kind) {
    case DecodedCommand::Kind::Error:
      return Fail(c, "bytes" + at + " are no printer command");
    case DecodedCommand::Kind::Text:
      if (!inPage_) return Fail(c, "text outside a page" + at);
      return true;
    case DecodedCommand::Kind::Raster:
      if (inPage_) return Fail(c, "a raster block inside a text page" + at);
      labels_ += RasterRepeatCount(c);
      return true;
    case DecodedCommand::Kind::Escape:
      break;
  }
  const std::string command = std::string("ESC ") + c.letter + at;
  switch (c.letter) {
    case CMD_DIRECTION:  // the first command of a page
      if (inPage_) return Fail(c, command + " begins a page inside a page");
      inPage_ = true;
      return true;
    case CMD_PAGE_END:
      if (!inPage_) return Fail(c, command + " ends a page that did not begin");
      inPage_ = false;
      ++pages_;
      return true;
    case CMD_CLEAR:
    case CMD_PRINT:
      if (inPage_) return Fail(c, command + " inside a page");
      return true;
    // Every other letter is a page setting or page content and needs an open page.
    default:
      if (!inPage_) return Fail(c, command + " outside a page");
      return true;
  }
}

bool StreamShape::Finish() {
  if (!problem_.empty()) return false;
  if (inPage_) {
    problem_ = "the stream ends inside the page begun before offset " + std::to_string(lastOffset_);
    problemOffset_ = lastOffset_;
    return false;
  }
  return true;
}

}  // namespace kelvora
