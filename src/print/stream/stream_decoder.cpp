/*
 * Splits printer bytes back into commands as they arrive. Feed appends to pending_, and Decode
 * takes as many whole commands as are there. It leaves an unfinished tail in pending_ and moves
 * base_ so that offsets stay stream offsets. skipping_ carries an Error's drop across calls. A
 * raster block takes its header and then as many bytes as the header's last five digits announce.
 */
#include "print/stream/stream_decoder.h"

#include <algorithm>

#include "print/stream/data_stream.h"
#include "print/stream/printer_commands.h"

namespace kelvora {
namespace {

using Kind = DecodedCommand::Kind;

constexpr size_t kBlankBytes = RASTER_BLANK_GROUPS * RASTER_GROUP_BYTES;
constexpr size_t kRasterLengthDigits = 5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The raster length of a complete header, or -1 when the field is not a usable length.
long RasterLength(std::string_view header) {
  // The length field is the last 5 of the 9 header bytes, from index 4; only a payload already
  // known to be complete reaches here.
  std::string_view field = header.substr(RASTER_HEADER_BYTES - kRasterLengthDigits);
  long n = 0;
  for (char c : field) {
    if (!IsDigit(c)) return -1;
    n = n * 10 + (c - '0');
  }
  // Whole column groups, with at least the blank ones around the label.
  if (n % static_cast<long>(RASTER_GROUP_BYTES) != 0 || n < static_cast<long>(2 * kBlankBytes)) {
    // For example "02176" is 17 groups of 128 and passes. "00700" is no multiple of 128, and
    // "00640" is less than the 2 × 384 = 768 blank bytes, so both give -1.
    return -1;
  }
  return n;
}

std::string HexBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  return out;
}

std::string AsciiPayload(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    // Space, backslash, control bytes and bytes from 0x7F up become \xNN, so the payload stays one
    // token and a real backslash cannot pass for an escape.
    if (b > 0x20 && b < 0x7F && b != '\\') {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0xF]);
    }
  }
  return out;
}

}  // namespace

int DecodedCommand::LabelGroups() const {
  // With 2176 raster bytes: (2176 - 768) / 128 = 11 label groups; any non-raster command gives 0.
  if (kind != Kind::Raster || raster.size() < 2 * kBlankBytes) return 0;
  return static_cast<int>((raster.size() - 2 * kBlankBytes) / RASTER_GROUP_BYTES);
}

std::string_view DecodedCommand::LabelGroupBytes() const {
  if (LabelGroups() == 0) return {};
  // The view points into raster, so it is valid only while this command lives and its raster is
  // unchanged.
  return std::string_view(raster).substr(kBlankBytes, raster.size() - 2 * kBlankBytes);
}

std::vector<DecodedCommand> StreamDecoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
  return Decode(false);
}

std::vector<DecodedCommand> StreamDecoder::Finish() { return Decode(true); }

std::vector<DecodedCommand> StreamDecoder::Decode(bool finish) {
  std::vector<DecodedCommand> out;
  const std::string_view s(pending_);
  size_t i = 0;
  // Reports the undecodable bytes from `at`; the rest up to the next ESC is dropped, also when
  // that ESC has not arrived yet.
  auto fail = [&](size_t at) {
    out.push_back(DecodedCommand{Kind::Error, base_ + at, 0, {}, {}});
    skipping_ = true;
    // Resuming one byte past the failure keeps the failing ESC from being found again as the next
    // command start.
    i = at + 1;
  };

  while (i < s.size()) {
    if (skipping_) {
      // The drop ends at the next ESC; without one the whole buffer goes and skipping_ stays set
      // for the next Feed.
      const size_t next = s.find(PRINTER_ESC, i);
      if (next == std::string_view::npos) {
        i = s.size();
        break;
      }
      skipping_ = false;
      i = next;
      continue;
    }
    if (s[i] != PRINTER_ESC) {
      // Pieces are counted from the start of the text, wherever the feeding cut it.
      const size_t esc = s.find(PRINTER_ESC, i);
      const size_t end = esc == std::string_view::npos ? s.size() : esc;
      const size_t len = std::min(end - i, DECODE_TEXT_PIECE);
      // Text that runs to the buffer's end is held while shorter than a piece, since more may
      // follow. So 1500 bytes without ESC give a 1024-byte piece now and hold 476 until an ESC or
      // Finish.
      if (esc == std::string_view::npos && len < DECODE_TEXT_PIECE && !finish) break;
      out.push_back(DecodedCommand{Kind::Text, base_ + i, 0, std::string(s.substr(i, len)), {}});
      i += len;
      continue;
    }
    // A lone ESC at the end waits for its letter unless the stream is finished.
    if (i + 1 >= s.size()) {
      if (!finish) break;
      fail(i);
      continue;
    }
    const char letter = s[i + 1];
    const int len = EscapePayloadLength(letter);
    if (len < 0) {
      fail(i);
      continue;
    }
    // A payload never holds ESC: one there means this command was cut short.
    std::string_view payload = s.substr(i + 2, static_cast<size_t>(len));
    // Checked before the length, so a short payload holding an ESC fails at once instead of
    // waiting for more bytes.
    if (payload.find(PRINTER_ESC) != std::string_view::npos) {
      fail(i);
      continue;
    }
    if (payload.size() < static_cast<size_t>(len)) {
      if (!finish) break;
      fail(i);
      continue;
    }
    size_t end = i + 2 + payload.size();
    std::string raster;
    if (letter == CMD_RASTER) {
      long n = RasterLength(payload);
      if (n < 0) {
        fail(i);
        continue;
      }
      // Waits until all n raster bytes are buffered, which is why memory can reach one whole
      // raster block.
      if (s.size() - end < static_cast<size_t>(n)) {
        if (!finish) break;
        // Cut short at the end: the rest is raster bytes, not commands.
        out.push_back(DecodedCommand{Kind::Error, base_ + i, 0, {}, {}});
        i = s.size();
        continue;
      }
      raster = std::string(s.substr(end, static_cast<size_t>(n)));
      end += static_cast<size_t>(n);
    }
    out.push_back(DecodedCommand{letter == CMD_RASTER ? Kind::Raster : Kind::Escape, base_ + i,
                                 letter, std::string(payload), std::move(raster)});
    i = end;
  }
  // Consumed bytes leave pending_ and base_ moves by the same count, so later offsets stay stream
  // offsets.
  pending_.erase(0, i);
  base_ += i;
  return out;
}

std::vector<DecodedCommand> DecodeStream(std::string_view bytes) {
  StreamDecoder decoder;
  // Feed then Finish on a fresh decoder, so held text and an unfinished command come out at the
  // end.
  std::vector<DecodedCommand> all = decoder.Feed(bytes);
  std::vector<DecodedCommand> rest = decoder.Finish();
  all.insert(all.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
  return all;
}

std::vector<std::string> DecodedLines(const DecodedCommand& c) {
  switch (c.kind) {
    case Kind::Text:
      return {"TEXT " + HexBytes(c.payload)};
    case Kind::Error:
      return {"ERROR offset " + std::to_string(c.offset)};
    case Kind::Escape:
    case Kind::Raster: {
      std::string line = std::string("ESC ") + c.letter;
      if (!c.payload.empty()) line += " " + AsciiPayload(c.payload);
      if (c.kind == Kind::Escape) return {line};
      return {line, "RASTER " + std::to_string(c.LabelGroups())};
    }
  }
  return {};
}

}  // namespace kelvora
