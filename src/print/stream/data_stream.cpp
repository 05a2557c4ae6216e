/*
 * Frames each command and hands it to a sink in buffer-sized pieces; CollectingSink keeps those
 * pieces in memory.
 */
#include "print/stream/data_stream.h"

#include <algorithm>

namespace kelvora {
namespace {

bool IsRawCode(int code) { return code == CMD_RAW_TEXT || code == CMD_RAW_DATA; }

}  // namespace

std::string WireBytes(int code, std::string_view payload) {
  std::string out;
  if (!IsRawCode(code)) {
    out.reserve(payload.size() + 2);
    out.push_back(PRINTER_ESC);
    out.push_back(static_cast<char>(code));
  }
  out.append(payload);
  return out;
}

Sent SendCommand(CommandSink& sink, int code, std::string_view payload) {
  if (sink.IsCancelled()) return Sent::Stop;
  if (!IsRawCode(code)) {
    // ESC and the letter take two bytes: a 1022-byte payload makes exactly 1024 and goes, while
    // 1023 gives Stop.
    if (payload.size() + 2 > STREAM_BUFFER_SIZE) return Sent::Stop;
    return sink.SendBuffer(WireBytes(code, payload));
  }
  if (payload.empty()) return Sent::Written;
  // A raw block has no framing of its own, so cutting it into buffers leaves the wire unchanged.
  for (size_t at = 0; at < payload.size(); at += STREAM_BUFFER_SIZE) {
    if (at > 0 && sink.IsCancelled()) return Sent::Stop;
    if (sink.SendBuffer(payload.substr(at, STREAM_BUFFER_SIZE)) != Sent::Written) {
      return Sent::Stop;
    }
  }
  return Sent::Written;
}

Sent CollectingSink::SendBuffer(std::string_view framed) {
  if (cancelled_) return Sent::Stop;
  bytes_.append(framed);
  ++buffers_;
  largest_ = std::max(largest_, framed.size());
  // A cancelAfter_ of 0 means no countdown. After CancelAfter(2), two buffers go through and the
  // third send gives Stop.
  if (cancelAfter_ > 0 && --cancelAfter_ == 0) cancelled_ = true;
  return Sent::Written;
}

}  // namespace kelvora
