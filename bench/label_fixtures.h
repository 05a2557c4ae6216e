// What the benchmarks of labels share: a sink and a prompt that take everything quietly, and the
// graphic print settings of a 6.5 mm tube.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/print_settings.h"
#include "platform/prompt.h"
#include "print/stream/data_stream.h"

namespace kelvora::bench {

class NullSink : public CommandSink {
 public:
  bool IsCancelled() const override { return false; }
  Sent SendBuffer(std::string_view) override { return Sent::Written; }
};

class QuietPrompt : public Prompt {
 public:
  MsgAnswer Message(const MessageRequest& r) override { return r.defaultButton; }
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }
};

inline PrintSettings Tube() {
  PrintSettings s;
  s.printMode = PrintMode::Graphic;
  s.material = 0;
  s.diameter = 5;
  s.diameterTenths = 65;
  return s;
}

}  // namespace kelvora::bench
