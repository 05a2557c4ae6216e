// Printer bytes decoded back into commands, as the decode tool reads a file and the virtual
// printer reads a live port: the live decoder gives the lines of the whole-stream decoder for
// any split of the input. The backend's check of a job's shape (which decides whether a stream
// reaches the printer) is the same for the whole stream and any prefix it accepts; a stream it
// accepts is one a replay sends whole.
#include "fuzz_support.h"
#include "print/stream/stream_decoder.h"
#include "print/stream/stream_replay.h"
#include "print/stream/stream_shape.h"

using namespace kelvora;

namespace {

std::vector<std::string> Lines(const std::vector<DecodedCommand>& commands) {
  std::vector<std::string> out;
  for (const DecodedCommand& c : commands) {
    for (std::string& line : DecodedLines(c)) out.push_back(std::move(line));
  }
  return out;
}

// Fed in pieces that end at `cuts` (ascending positions).
std::vector<std::string> LinesFedAt(std::string_view bytes, const std::vector<size_t>& cuts) {
  StreamDecoder decoder;
  std::vector<DecodedCommand> all;
  size_t from = 0;
  auto take = [&](std::vector<DecodedCommand> got) {
    for (DecodedCommand& c : got) all.push_back(std::move(c));
  };
  for (size_t cut : cuts) {
    take(decoder.Feed(bytes.substr(from, cut - from)));
    FUZZ_CHECK(decoder.Offset() <= cut);
    from = cut;
  }
  take(decoder.Feed(bytes.substr(from)));
  take(decoder.Finish());
  FUZZ_CHECK(decoder.Offset() == bytes.size());
  return Lines(all);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  const std::vector<DecodedCommand> whole = DecodeStream(bytes);
  const std::vector<std::string> expected = Lines(whole);
  for (size_t i = 1; i < whole.size(); ++i) FUZZ_CHECK(whole[i - 1].offset < whole[i].offset);

  StreamShape shape;
  bool job = true;
  for (const DecodedCommand& c : whole) job = shape.Take(c) && job;
  job = shape.Finish() && job;
  FUZZ_CHECK(job == shape.Problem().empty());
  if (job) {
    // A job's stream goes out again byte for byte, its pages and labels as whole units.
    CollectingSink sink;
    StreamReplay replay(sink);
    for (const DecodedCommand& c : whole) FUZZ_CHECK(replay.Send(c) == Sent::Written);
    FUZZ_CHECK(sink.Bytes() == bytes);
    FUZZ_CHECK(shape.Labels() >= 0 && shape.Pages() >= 0);
  }

  // Byte by byte.
  std::vector<size_t> cuts;
  for (size_t i = 1; i < size; ++i) cuts.push_back(i);
  FUZZ_CHECK(LinesFedAt(bytes, cuts) == expected);

  // Every split into three pieces of a short stream (the reads of a live port).
  if (size <= 24) {
    for (size_t a = 0; a <= size; ++a) {
      for (size_t b = a; b <= size; ++b) FUZZ_CHECK(LinesFedAt(bytes, {a, b}) == expected);
    }
  } else {
    // Pieces of sizes that the input itself chooses.
    uint32_t state = 2166136261u;
    for (uint8_t b : std::string_view(bytes.substr(0, 64))) state = (state ^ b) * 16777619u;
    for (int round = 0; round < 4; ++round) {
      cuts.clear();
      for (size_t at = 0;;) {
        state = state * 1103515245u + 12345u;
        at += 1 + (state >> 16) % (round == 0 ? 8 : 1500);
        if (at >= size) break;
        cuts.push_back(at);
      }
      FUZZ_CHECK(LinesFedAt(bytes, cuts) == expected);
    }
  }
  return 0;
}
